#include "import/ArticleImport.h"

#include "db/DatabaseError.h"
#include "db/TQuery.h"
#include "db/Transaction.h"
#include "import/CleanValue.h"
#include "import/CodeExists.h"
#include "import/CodedRows.h"
#include "import/DecimalNumber.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace import {

namespace {

// Fixed texts, the same for every article, so that the engine prepares each statement once.
constexpr const char* articleSelection = "select * from [Magazzino articoli] order by codice";
constexpr const char* articleExistenceCheck = "select codice from articoli where codice = :codice";
constexpr const char* articleInsert =
    "insert into articoli (codice, descrizione, aliquotaiva, um) values (:codice, :descrizione, :aliquotaiva, :um)";
constexpr const char* articleReadBack = "select id from articoli where codice = :codice";
constexpr const char* warehouseLookup = "select id,nome from magazzini order by id";
constexpr const char* stockInsert =
    "insert into giacenze (idarticolo, idmagazzino, giacenza) values (:idarticolo, :idmagazzino, :giacenza)";
constexpr const char* priceListLookup = "select id from listini order by id";
constexpr const char* priceListRowInsert =
    "insert into righelistino (idlistino, idarticolo, Articolo, costo, sconto, ricarico, prezzo)"
    " values (:idlistino, :idarticolo, :Articolo, :costo, :sconto, :ricarico, :prezzo)";

const db::Value zero = std::int64_t{0};

struct Article {
    std::string code; // as read: it is the key the old program knew the article by
    std::string description;
    std::string unit;
    std::string vatCode;
};

Article readArticle(const db::TQuery& source, std::string code)
{
    Article article{std::move(code), source.FieldByName("Descrizione").AsString(),
                    source.FieldByName("Unità di misura").AsString(), source.FieldByName("Codice iva").AsString()};
    article.description = CleanValue(std::move(article.description));
    if (article.description.empty())
        article.description = " ";
    if (article.unit.empty())
        article.unit = "N.";
    if (article.vatCode.empty())
        article.vatCode = "20";
    return article;
}

double vatRateOf(const Article& article)
{
    if (const auto rate = decimalNumber(article.vatCode))
        return *rate;
    throw db::EDatabaseError("Articolo '" + article.code + "': il codice IVA '" + article.vatCode +
                             "' non è un numero");
}

// The current row's "id"; the engine hands every value over as text.
std::int64_t idOf(const db::TQuery& query, const char* table)
{
    const std::string id = query.FieldByName("id").AsString();
    std::int64_t number = 0;
    const char* end = id.data() + id.size();
    const auto [parsedTo, error] = std::from_chars(id.data(), end, number);
    if (id.empty() || error != std::errc() || parsedTo != end)
        throw db::EDatabaseError(query.Name() + ": l'id '" + id + "' della tabella " + table +
                                 " non è un numero intero");
    return number;
}

void insertArticle(db::TQuery& target, const Article& article, double vatRate)
{
    target.SetSQL(articleInsert);
    target.SetParam("codice", article.code);
    target.SetParam("descrizione", article.description);
    target.SetParam("aliquotaiva", vatRate);
    target.SetParam("um", article.unit);
    target.ExecSQL();
}

// The id that "articoli" gave the article just inserted. Without it no stock or price-list row
// can point at the article, so its absence is a failure rather than rows with a made-up id.
std::int64_t readBackId(db::TQuery& target, const std::string& code)
{
    target.SetSQL(articleReadBack);
    target.SetParam("codice", code);
    target.Open();
    std::optional<std::int64_t> id;
    if (!target.IsEmpty()) {
        target.First();
        id = idOf(target, "articoli");
    }
    target.Close();
    if (!id)
        throw db::EDBEngineError("Articolo '" + code + "': appena inserito, non si ritrova nella tabella articoli");
    return *id;
}

// Hands the id of every row of the lookup to addRow, in the lookup's order, while the lookup
// stays open.
void forEachId(db::TQuery& lookup, const char* selection, const char* table,
               const std::function<void(std::int64_t id)>& addRow)
{
    lookup.SetSQL(selection);
    lookup.Open();
    lookup.First();
    while (!lookup.Eof()) {
        addRow(idOf(lookup, table));
        lookup.Next();
    }
    lookup.Close();
}

void insertStockRows(db::TQuery& lookup, db::TQuery& target, std::int64_t articleId)
{
    forEachId(lookup, warehouseLookup, "magazzini", [&](std::int64_t warehouseId) {
        target.SetSQL(stockInsert);
        target.SetParam("idarticolo", articleId);
        target.SetParam("idmagazzino", warehouseId);
        target.SetParam("giacenza", zero);
        target.ExecSQL();
    });
}

void insertPriceListRows(db::TQuery& lookup, db::TQuery& target, std::int64_t articleId, const std::string& code)
{
    forEachId(lookup, priceListLookup, "listini", [&](std::int64_t priceListId) {
        target.SetSQL(priceListRowInsert);
        target.SetParam("idlistino", priceListId);
        target.SetParam("idarticolo", articleId);
        target.SetParam("Articolo", code);
        target.SetParam("costo", zero);
        target.SetParam("sconto", zero);
        target.SetParam("ricarico", zero);
        target.SetParam("prezzo", zero);
        target.ExecSQL();
    });
}

} // namespace

void importArticles(db::TQuery& source, db::TQuery& target, db::TQuery& lookup, db::TDatabase& targetDatabase)
{
    forEachCodedRow(source, articleSelection, [&](std::string code) {
        const Article article = readArticle(source, std::move(code));
        if (codeExists(target, articleExistenceCheck, article.code))
            return;
        const double vatRate = vatRateOf(article);
        // An article that landed without some of its rows would stay so: a later run skips its code.
        db::Transaction unit(targetDatabase);
        insertArticle(target, article, vatRate);
        const std::int64_t articleId = readBackId(target, article.code);
        insertStockRows(lookup, target, articleId);
        insertPriceListRows(lookup, target, articleId, article.code);
        unit.Commit();
    });
}

} // namespace import
