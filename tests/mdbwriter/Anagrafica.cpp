/*
 * Generates registry rows from the row index alone, so the same name and count give the same
 * table. Columns are declared first, and the cells of a row are then pushed in that same order.
 */
#include "tests/mdbwriter/Anagrafica.h"

#include <fmt/format.h>

namespace mdbwriter::test {

Table anagraficaTable(const std::string& name, std::size_t rows)
{
    // The two arrays run in parallel: entry 3 pairs San Donà di Piave with VE. A city added to one
    // needs its province in the other, and the 7 below changed.
    static const char* cities[] = {"Forlì", "Cesena", "Canicattì", "San Donà di Piave", "L'Aquila", "Milano", "Sant'Agata de' Goti"};
    static const char* provinces[] = {"FC", "FC", "AG", "VE", "AQ", "MI", "BN"};
    Table table{name,
                {{"Codice", ColumnType::Text, 20},
                 {"Denominazione", ColumnType::Text, 100},
                 {"Indirizzo", ColumnType::Text, 100},
                 {"Cap", ColumnType::Text, 10},
                 {"Città", ColumnType::Text, 50},
                 {"Stato", ColumnType::Text, 50},
                 {"Provincia", ColumnType::Text, 5},
                 {"Telefono 1", ColumnType::Text, 30},
                 {"Telefax", ColumnType::Text, 30},
                 {"Cellulare", ColumnType::Text, 30},
                 {"Indirizzo E-Mail", ColumnType::Text, 100},
                 {"Indirizzo sito web", ColumnType::Text, 100},
                 {"Codice fiscale", ColumnType::Text, 20},
                 {"Partita iva", ColumnType::Text, 20}},
                {}};
    table.rows.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        // Cellulare also turns on i % 7, so its empty strings fall on the Forlì rows. Row 0 has a
        // null Telefax and an empty Cellulare; row 5 has the null alone, row 7 the empty text
        // alone.
        const auto city = i % 7;
        table.rows.push_back({
            fmt::format("C{:06}", i),
            fmt::format("Ditta {} di Rossi & C. s.n.c.", i),
            fmt::format("Via Giuseppe Garibaldi, {}", i % 500 + 1),
            fmt::format("{:05}", 10000 + i % 90000),
            cities[city],
            "Italia",
            provinces[city],
            fmt::format("0543 {:06}", i % 1000000),
            i % 5 == 0 ? Value{} : Value{fmt::format("0543 {:06}", (i * 7) % 1000000)},
            i % 7 == 0 ? Value{std::string()} : Value{fmt::format("333 {:07}", i)},
            fmt::format("info{}@ditta{}.it", i % 10, i),
            fmt::format("www.ditta{}.it", i),
            fmt::format("RSSMRA{:02}A01H501Z", i % 100),
            fmt::format("{:011}", i * 37),
        });
    }
    return table;
}

} // namespace mdbwriter::test
