/*
 * Copies contact rows from one of three source selections into the matching target table.
 * contactKind turns a number into a data set; importContacts builds that set's two SQL texts and
 * walks its source through forEachCodedRow. Each row goes through readContact and clean, and
 * insertContact writes it only if codeExists finds no such code. The three sets share one Contact
 * layout and one column list, so a column added for one is read and written for all of them.
 */
#include "import/ContactImport.h"

#include "db/TQuery.h"
#include "import/CleanValue.h"
#include "import/CodeExists.h"
#include "import/CodedRows.h"

#include <array>
#include <stdexcept>
#include <string>

namespace import {

namespace {

// The position is the kind number less one, so reordering the entries changes what each number
// imports. Every selection must offer all the columns that readContact asks for.
constexpr std::array<ContactKind, 3> contactKinds{{
    {"select * from [Anagrafica Clienti] order by codice", "clienti", "Importazione clienti"},
    {"select * from [Anagrafica Fornitori] order by codice", "fornitori", "Importazione fornitori"},
    {"select * from [Report Rubrica] order by codice", "rubrica", "Importazione rubrica"},
}};

// One source row, each value named after the target column it fills.
struct Contact {
    std::string codice;
    std::string ragioneSociale; // fills "nome" as well
    std::string indirizzo;
    std::string cap;
    std::string citta;
    std::string nazione;
    std::string prov;
    std::string telefono;
    std::string fax;
    std::string cellulare;
    std::string email;
    std::string web;
    std::string codicefiscale;
    std::string partitaiva;
};

// The columns are read in the source table's order, so that of several missing columns the
// first one is reported.
Contact readContact(const db::TQuery& source, std::string code)
{
    Contact contact;
    contact.codice = std::move(code);
    contact.ragioneSociale = source.FieldByName("Denominazione").AsString();
    contact.indirizzo = source.FieldByName("Indirizzo").AsString();
    contact.cap = source.FieldByName("Cap").AsString();
    contact.citta = source.FieldByName("Città").AsString();
    contact.nazione = source.FieldByName("Stato").AsString();
    contact.prov = source.FieldByName("Provincia").AsString();
    contact.telefono = source.FieldByName("Telefono 1").AsString();
    contact.fax = source.FieldByName("Telefax").AsString();
    contact.cellulare = source.FieldByName("Cellulare").AsString();
    contact.email = source.FieldByName("Indirizzo E-Mail").AsString();
    contact.web = source.FieldByName("Indirizzo sito web").AsString();
    contact.codicefiscale = source.FieldByName("Codice fiscale").AsString();
    contact.partitaiva = source.FieldByName("Partita iva").AsString();
    return contact;
}

// Only the free-text columns; postcodes, phone numbers and tax codes are copied as they are.
void clean(Contact& contact)
{
    // The code is cleaned as well, so "A,1" and "A 1" both become "A 1" and count as the same
    // contact.
    contact.codice = CleanValue(std::move(contact.codice));
    contact.ragioneSociale = CleanValue(std::move(contact.ragioneSociale));
    contact.indirizzo = CleanValue(std::move(contact.indirizzo));
    contact.citta = CleanValue(std::move(contact.citta));
    contact.email = CleanValue(std::move(contact.email));
    contact.web = CleanValue(std::move(contact.web));
    // Only a name that was empty in the source gets the single blank: cleaning keeps the length,
    // so ",," becomes two blanks and stays.
    if (contact.ragioneSociale.empty())
        contact.ragioneSociale = " ";
}

// A table name cannot be bound as a parameter, so it is joined into the text; contactKinds
// supplies it as a fixed literal.
std::string existenceCheckOf(const ContactKind& kind)
{
    return std::string("select codice from ") + kind.targetTable + " where codice = :codice";
}

// The column "città" takes its value from the unaccented parameter :citta, and insertContact must
// use that spelling.
std::string insertOf(const ContactKind& kind)
{
    return std::string("insert into ") + kind.targetTable +
           " (codice, RagioneSociale, nome, indirizzo, cap, \"città\", prov, nazione, telefono, fax, cellulare,"
           " codicefiscale, partitaiva, email, web)"
           " values (:codice, :RagioneSociale, :nome, :indirizzo, :cap, :citta, :prov, :nazione, :telefono, :fax,"
           " :cellulare, :codicefiscale, :partitaiva, :email, :web)";
}

// Each name set here must match a parameter in insertOf; a new column needs a change in both.
void insertContact(db::TQuery& target, const std::string& insert, const Contact& contact)
{
    target.SetSQL(insert);
    target.SetParam("codice", contact.codice);
    target.SetParam("RagioneSociale", contact.ragioneSociale);
    target.SetParam("nome", contact.ragioneSociale);
    target.SetParam("indirizzo", contact.indirizzo);
    target.SetParam("cap", contact.cap);
    target.SetParam("citta", contact.citta);
    target.SetParam("prov", contact.prov);
    target.SetParam("nazione", contact.nazione);
    target.SetParam("telefono", contact.telefono);
    target.SetParam("fax", contact.fax);
    target.SetParam("cellulare", contact.cellulare);
    target.SetParam("codicefiscale", contact.codicefiscale);
    target.SetParam("partitaiva", contact.partitaiva);
    target.SetParam("email", contact.email);
    target.SetParam("web", contact.web);
    target.ExecSQL();
}

} // namespace

const ContactKind& contactKind(int kind)
{
    // Checked before the subtraction below is used as an index: 0 and 4 throw, 3 gives the entry
    // at index 2.
    if (kind < 1 || kind > static_cast<int>(contactKinds.size()))
        throw std::invalid_argument("Tipo di anagrafica sconosciuto: " + std::to_string(kind));
    return contactKinds[kind - 1];
}

// source and target must be separate queries, since target runs its statements while source still
// stands on the current row.
void importContacts(const ContactKind& kind, db::TQuery& source, db::TQuery& target)
{
    // Built once per data set: the same texts for every row let the engine reuse its prepared statements.
    const std::string existenceCheck = existenceCheckOf(kind);
    const std::string insert = insertOf(kind);
    // A contact is a single row, so no transaction is needed to keep it whole, unlike an article
    // with its stock and price-list rows.
    forEachCodedRow(source, kind.sourceSelection, [&](std::string code) {
        Contact contact = readContact(source, std::move(code));
        clean(contact);
        // Looks up the cleaned code, which is the form the table stores. With the raw "A,1" a
        // second run would miss the stored "A 1" and insert it again.
        if (!codeExists(target, existenceCheck, contact.codice))
            insertContact(target, insert, contact);
    });
}

} // namespace import
