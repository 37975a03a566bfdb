// All four data sets copied through the window, every column looked at, in both file formats.

#include "ImportWindowFixture.h"

#include <QCryptographicHash>
#include <QFile>

#include <set>

namespace {

using testsupport::SourceRow;
using testsupport::textTable;

// In the source's column order. The data set's letter leads the code and the name, so that a
// row in another data set's table shows; every value is a value of its own, so that a value in
// another column shows; and each holds a comma and an apostrophe.
SourceRow contactWithEveryColumnFilled(const std::string& letter)
{
    return {letter + ",1'",      letter + " Rossi, dell'Orto", "Via dell'Olmo, 3",     "00,100'",
            "Sant'Angelo, Città", "Costa d'Avorio, CI",         "F'C,",                 "0543,111'",
            "0543,222'",          "333,444'",                   "o'neil,info@rossi.it", "www.rossi.it/l'a,b",
            "RSS,MRA'80",         "012,345'67890"};
}

// The same contact in the target's column order: code, name, address, city, e-mail and web
// address with their commas and apostrophes replaced, the rest as it was read.
std::vector<std::string> importedContact(const std::string& letter)
{
    return {letter + " 1`",          letter + " Rossi  dell`Orto", letter + " Rossi  dell`Orto",
            "Via dell`Olmo  3",      "00,100'",                    "Sant`Angelo  Città",
            "F'C,",                  "Costa d'Avorio, CI",         "0543,111'",
            "0543,222'",             "333,444'",                   "RSS,MRA'80",
            "012,345'67890",         "o`neil info@rossi.it",       "www.rossi.it/l`a b"};
}

std::vector<mdbwriter::Table> everyDataSetFilled()
{
    return {
        textTable("Anagrafica Clienti", testsupport::contactColumns(), {contactWithEveryColumnFilled("C")}),
        textTable("Anagrafica Fornitori", testsupport::contactColumns(), {contactWithEveryColumnFilled("F")}),
        textTable("Report Rubrica", testsupport::contactColumns(), {contactWithEveryColumnFilled("R")}),
        // Only the description is cleaned; the VAT code is a number with a decimal comma.
        textTable("Magazzino articoli", testsupport::articleColumns(),
                  {{"A,1'", "Vite, l'acciaio €", "p,z'", "10,5"}, {"B2", "Dado", "kg", "22"}}),
    };
}

// Warehouses 1, 2 and 5 and price lists 1 and 2, written in reverse so that only the lookups'
// order puts them in id order; one article came and went, so new ids start at 2, not 1.
constexpr const char* warehousesPriceListsAndAGap =
    "insert into magazzini (id, nome) values (5, 'Deposito'), (2, 'Negozio'), (1, 'Sede');"
    "insert into listini (id) values (2), (1);"
    "insert into articoli (codice) values ('TOLTO'); delete from articoli;";

QByteArray sha256Of(const std::filesystem::path& file)
{
    QFile content(QString::fromStdString(file.string()));
    EXPECT_TRUE(content.open(QIODevice::ReadOnly)) << file;
    return QCryptographicHash::hash(content.readAll(), QCryptographicHash::Sha256);
}

std::set<std::string> namesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

class FullImport : public ImportWindowTest, public ::testing::WithParamInterface<mdbwriter::Format> {};

TEST_P(FullImport, EveryColumnOfEveryDataSetReachesItsOwnTargetColumn)
{
    prepare(warehousesPriceListsAndAGap, everyDataSetFilled(), GetParam());
    tickAll();
    start();
    ASSERT_EQ(progressLines().back(), "Terminato");

    for (const auto& [table, letter] : {std::pair{"clienti", "C"}, {"fornitori", "F"}, {"rubrica", "R"}}) {
        EXPECT_EQ(targetRows(std::string("select ") + testsupport::contactTargetColumns + " from " + table),
                  Rows{importedContact(letter)})
            << table;
    }
    EXPECT_EQ(targetRows("select id, codice, descrizione, aliquotaiva, typeof(aliquotaiva), um from articoli"
                         " order by id"),
              (Rows{{"2", "A,1'", "Vite  l`acciaio €", "10.5", "real", "p,z'"},
                    {"3", "B2", "Dado", "22.0", "real", "kg"}}));
    // Each article's stock rows, warehouse by warehouse, then its price-list rows, list by list.
    EXPECT_EQ(targetRows("select idarticolo, idmagazzino, giacenza, typeof(giacenza) from giacenze order by id"),
              (Rows{{"2", "1", "0.0", "real"},
                    {"2", "2", "0.0", "real"},
                    {"2", "5", "0.0", "real"},
                    {"3", "1", "0.0", "real"},
                    {"3", "2", "0.0", "real"},
                    {"3", "5", "0.0", "real"}}));
    EXPECT_EQ(targetRows("select idlistino, idarticolo, Articolo, costo, sconto, ricarico, prezzo from righelistino"
                         " order by id"),
              (Rows{{"1", "2", "A,1'", "0.0", "0.0", "0.0", "0.0"},
                    {"2", "2", "A,1'", "0.0", "0.0", "0.0", "0.0"},
                    {"1", "3", "B2", "0.0", "0.0", "0.0", "0.0"},
                    {"2", "3", "B2", "0.0", "0.0", "0.0", "0.0"}}));
    EXPECT_EQ(targetRows("select id, nome from magazzini order by id"),
              (Rows{{"1", "Sede"}, {"2", "Negozio"}, {"5", "Deposito"}}))
        << "the lookups only read";
}

// The old program's file is only read, even when it is opened with a password, and nothing is
// written beside it.
TEST_P(FullImport, TheOldFileKeepsEveryByteAndGetsNoCompanion)
{
    const std::string password = "Segreta,1'";
    prepare(warehousesPriceListsAndAGap, everyDataSetFilled(), GetParam(), password);
    const QByteArray before = sha256Of(source);

    tickAll();
    start();
    start();
    ASSERT_EQ(rowCount("articoli"), 2u);
    form.reset();

    EXPECT_EQ(sha256Of(source), before);
    EXPECT_EQ(namesIn(workingFolder), (std::set<std::string>{"Dati", "PBriv3.mdb"}));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Procedura completa");
}

INSTANTIATE_TEST_SUITE_P(Formats, FullImport, ::testing::Values(mdbwriter::Format::Jet3, mdbwriter::Format::Jet4),
                         [](const auto& info) { return testsupport::formatName(info.param); });
