/*
 * Builds source tables for import tests and writes them to an Access file. The row helpers make
 * rows in the order of the column lists, textTable() turns columns and rows into a writer table,
 * and writeSourceFile() stores the finished tables.
 */
#include "tests/support/SourceFiles.h"

#include <algorithm>

namespace testsupport {

const std::vector<std::string>& contactColumns()
{
    static const std::vector<std::string> columns{
        "Codice",         "Denominazione", "Indirizzo",        "Cap",
        "Città",          "Stato",         "Provincia",        "Telefono 1",
        "Telefax",        "Cellulare",     "Indirizzo E-Mail", "Indirizzo sito web",
        "Codice fiscale", "Partita iva",
    };
    return columns;
}

const std::vector<std::string>& articleColumns()
{
    static const std::vector<std::string> columns{"Codice", "Descrizione", "Unità di misura", "Codice iva"};
    return columns;
}

SourceRow contactRow(SourceValue code, SourceValue name, const std::string& rest)
{
    // Fills all fourteen columns with rest, then replaces the first two, which must stay code and
    // name in contactColumns().
    SourceRow row(contactColumns().size(), rest);
    row[0] = std::move(code);
    row[1] = std::move(name);
    return row;
}

SourceRow articleRow(SourceValue code, SourceValue description, SourceValue unit, SourceValue vatCode)
{
    return {std::move(code), std::move(description), std::move(unit), std::move(vatCode)};
}

mdbwriter::Table textTable(std::string name, const std::vector<std::string>& columns,
                           const std::vector<SourceRow>& rows)
{
    mdbwriter::Table table;
    table.name = std::move(name);
    for (const std::string& column : columns)
        table.columns.push_back({column, mdbwriter::ColumnType::Text, 255});
    for (const SourceRow& row : rows) {
        auto& written = table.rows.emplace_back();
        for (const SourceValue& value : row) {
            // A null stays a null and an empty string stays an empty string, so tests can tell the
            // two apart.
            if (value)
                written.emplace_back(*value);
            else
                written.emplace_back(std::nullopt);
        }
    }
    return table;
}

mdbwriter::Table textTableWithout(std::string name, std::vector<std::string> columns, const std::string& missingColumn,
                                  std::vector<SourceRow> rows)
{
    // Kept as an index, not an iterator, because the same position is erased from every row: "Cap"
    // in the contact columns gives 3. The column must be in the list, and each row must have a
    // value at that position.
    const auto missing = std::find(columns.begin(), columns.end(), missingColumn) - columns.begin();
    columns.erase(columns.begin() + missing);
    for (SourceRow& row : rows)
        row.erase(row.begin() + missing);
    return textTable(std::move(name), columns, rows);
}

std::filesystem::path writeSourceFile(const std::filesystem::path& folder, std::vector<mdbwriter::Table> tables,
                                      mdbwriter::Format format, const std::string& password)
{
    mdbwriter::Database database;
    database.format = format;
    database.password = password;
    database.tables = std::move(tables);
    const std::filesystem::path file = folder / "PBriv3.mdb";
    mdbwriter::write(database, file);
    return file;
}

} // namespace testsupport
