/*
 * Holds the list of named databases for the writer's tests and the builders of their tables. A
 * case stores a function, not a database, so a table is generated when a test calls make. The
 * builders return plain tables, and database() wraps them with a format, a password and the
 * compression setting, which lets one table serve several cases. Text that Windows-1252 cannot
 * hold stays out of the Jet 3 cases.
 */
#include "tests/mdbwriter/Cases.h"

#include <fmt/format.h>

#include <limits>

namespace mdbwriter::test {
namespace {

using std::nullopt;
constexpr auto noValue = std::nullopt;

// Puts the tables ahead of the password, so that most cases can leave out the last two arguments
// and get no password and compressed text.
Database database(Format format, std::vector<Table> tables, std::string password = "", bool compressText = true)
{
    return {format, std::move(password), compressText, std::move(tables)};
}

// Windows-1252 text only, so that both formats hold it.
Table everyType()
{
    // The limits of a Long go in as cells, along with the doubles that are hard to print: negative
    // zero, 1e308 and the smallest positive double. One Double cell holds the integer 20, and one
    // row holds nulls in every column but the Boolean.
    constexpr auto largest = std::numeric_limits<std::int32_t>::max();
    constexpr auto smallest = std::numeric_limits<std::int32_t>::min();
    return {"Magazzino articoli",
            {{"Codice", ColumnType::Text, 20},
             {"Unità di misura", ColumnType::Text, 10},
             {"Città", ColumnType::Text, 50},
             {"Note", ColumnType::Memo},
             {"Quantità", ColumnType::Long},
             {"Prezzo", ColumnType::Double},
             {"Attivo", ColumnType::Boolean}},
            {
                {"A001", "pz", "Forlì", "Vite a testa piatta, 3 mm", 120, 0.35, true},
                {"A002", "kg", "L'Aquila", "", 0, 12.5, false},
                {"", "", "", noValue, noValue, noValue, true},
                {noValue, noValue, noValue, noValue, noValue, noValue, false},
                {"12345678901234567890", "m²", "Canicattì", "Perché? Così è: «virgolette» – € ‰ ™ œ Ÿ", largest, -0.0, true},
                {"ÀÉÎÕÜàéîõüçñß", "€", "San Donà di Piave", "riga 1\nriga 2\ttab; \"doppie\"", smallest, 1e308, false},
                {"A003", "l", "Aosta", "x", -1, 4.9406564584124654e-324, true},
                {"A003", "cf", "Sant'Agata de' Goti", noValue, 7, 3.141592653589793, false},
                {"A004", " ", "  Spazi  ", " ", 1, 0.1, true},
                {"A005", "ora", "Bari", "1e-300", 2, 1e-300, true},
                {"A006", "n", "Como", "un intero in un Double", 3, std::int32_t{20}, false},
                {"A007", "n", "Lecce", "negativo", 4, -123456.789, true},
            }};
}

// Texts beyond Windows-1252, used with Jet 4 alone. Each goes into a Text and a Memo column, so
// both ways of storing it meet the same characters.
Table unicodeTexts()
{
    Table table{"Testi Unicode", {{"Testo", ColumnType::Text, 255}, {"Nota", ColumnType::Memo}}, {}};
    // The literal with U+FEFF is split in two because a hex escape takes every hex digit after it:
    // written in one piece, the b would become part of the last escape.
    for (const std::string text : {
             "Ελληνικά", "Русский язык", "中文字符", "一二三", "Āā", "abcΩdefΩΩg", "ÿĀÿ", "€", "� ￼", "Città 東京 №5",
             "a\xEF\xBB\xBF" "b", // U+FEFF inside a text, where it is no compression mark
             // Mostly one-byte text with a character whose low byte is 0: shorter compressed, yet not compressible.
             "Āabcdefghijklmnopqrstuvwxyz", "Prezzo: 一 euro, e qualche parola in più",
         })
        table.rows.push_back({text, text});
    // A Text column of 255 counts characters, and "aΩ" is two of them: 255 / 2 gives 127 repeats,
    // or 254 characters. The single characters are repeated 255 times and fill the column exactly.
    // The memo takes 3000 repeats whatever the piece, so 6000 characters for "aΩ".
    for (const std::string piece : {"è", "一", "Ω", "aΩ"})
        table.rows.push_back({repeated(piece, 255 / (piece == "aΩ" ? 2 : 1)), repeated(piece, 3000)});
    return table;
}

// One row for each pairing of a piece with a length: 3 pieces by 37 lengths make 111 rows in Jet
// 3, and 5 pieces make 185 in Jet 4.
Table longMemos(Format format)
{
    // Descrizione says how the memo beside it was made, such as "2033 × é", so a row can be
    // recognised by its first cell.
    Table table{"Memo lunghi", {{"Descrizione", ColumnType::Text, 40}, {"Memo", ColumnType::Memo}}, {}};
    std::vector<std::string> pieces{"a", "é", "€"};
    // Omega and the Chinese character are not in Windows-1252, so they join for Jet 4 only.
    if (format == Format::Jet4)
        pieces.insert(pieces.end(), {"Ω", "一"});
    // Around the limits of inline values, of compressed memos, of one LVAL row and of chained rows.
    const std::size_t lengths[] = {0,    1,    31,   32,   33,   62,   63,   64,   65,   66,   1023, 1024, 1025, 2030, 2031, 2032,
                                   2033, 2034, 2035, 2036, 2037, 2038, 4074, 4075, 4076, 4077, 4078, 4079, 4080, 4081, 4082, 8152,
                                   8153, 8154, 8156, 8160, 60000};
    // A length counts pieces, not bytes: 60000 times "€" is 180000 bytes of UTF-8 here. Length 0
    // gives an empty memo, not a null one.
    for (const auto& piece : pieces)
        for (const auto length : lengths)
            table.rows.push_back({fmt::format("{} × {}", length, piece), repeated(piece, length)});
    return table;
}

// Makes 44 tables: four with one row each, then forty small or empty ones.
std::vector<Table> severalTables()
{
    std::vector<Table> tables;
    for (const char* name : {"Anagrafica Clienti", "Anagrafica Fornitori", "Report Rubrica", "Magazzino articoli"})
        tables.push_back({name, {{"Codice", ColumnType::Text, 20}, {"Città", ColumnType::Text, 50}}, {{"C001", "Forlì"}}});
    // The remainder of i by 3 sets both the name and the row count, as % and * group from the
    // left: 0, 7 or 14 rows. Table 3 is named "vuota" and has none; table 5 is "vuota o quasi" and
    // has 14, the last holding K013 and 13 * 5 = 65.
    for (int i = 0; i < 40; ++i) {
        Table table{fmt::format("Tabella {} è vuota{}", i, i % 3 == 0 ? "" : " o quasi"), {{"Codice", ColumnType::Text, 10}, {"Valore", ColumnType::Long}}, {}};
        for (int row = 0; row < i % 3 * 7; ++row)
            table.rows.push_back({fmt::format("K{:03}", row), row * i});
        tables.push_back(std::move(table));
    }
    return tables;
}

// Rows three to a page, more pages than an inline map covers in either format.
Table typeOneMap()
{
    // The Jet 4 case turns compression off for this table: "é" and "ò" would otherwise shrink,
    // more rows would fit on a page and the pages would be fewer.
    Table table{"Molte pagine", {{"Numero", ColumnType::Long}, {"Testo A", ColumnType::Text, 255}, {"Testo B", ColumnType::Text, 255}}, {}};
    // Five digits, a space and 249 letters make 255 characters, the full width of the column. The
    // number leads in one text and ends the other, so both ends of a row show which row it is.
    for (int i = 0; i < 8000; ++i)
        table.rows.push_back({i, fmt::format("{:05} ", i) + repeated("é", 249), repeated("ò", 249) + fmt::format(" {:05}", i)});
    return table;
}

// Every row length from nothing to nearly the largest row, across every 256-byte boundary that
// Jet 3's offset bytes have to jump.
Table rowLengths()
{
    // Eight columns of 255 hold up to 2040 characters, enough for the largest total of 1980.
    Table table{"Lunghezze", {}, {}};
    for (int c = 0; c < 8; ++c)
        table.columns.push_back({fmt::format("Parte {}", c + 1), ColumnType::Text, 255});
    // The total is spread from the left, 255 characters to a column until it runs out. A total of
    // 600 gives 255, 255 and 90 characters, then five empty texts.
    for (std::size_t total = 0; total <= 1980; ++total) {
        auto& row = table.rows.emplace_back();
        auto left = total;
        for (int c = 0; c < 8; ++c) {
            const auto length = std::min<std::size_t>(left, 255);
            left -= length;
            // Puts some nulls among the empty texts. Total 7 has seven letters, an empty text, a
            // null and five more empty texts; total 511 is also a multiple of 7, but its third
            // column gets one letter and so no null.
            if (c == 2 && total % 7 == 0 && length == 0)
                row.push_back(noValue);
            else
                row.push_back(repeated(std::string(1, static_cast<char>('a' + total % 26)), length));
        }
    }
    return table;
}

// 255 columns of every type with 64-character names: a definition over many pages.
Table wideTable()
{
    // A name is 12 characters of "Colonna 000 " and 52 of "à", which makes the 64. The size 5 is
    // passed for all types, and the texts written below, such as "1:5", take three characters.
    Table table{"Tabella larga", {}, {}};
    const ColumnType types[] = {ColumnType::Text, ColumnType::Long, ColumnType::Double, ColumnType::Boolean, ColumnType::Memo};
    for (int c = 0; c < 255; ++c) {
        table.columns.push_back({fmt::format("Colonna {:03} {}", c, repeated("à", 52)), types[c % 5], 5});
    }
    // Two rows of values, then one of nulls (where the type allows them).
    for (int r = 0; r < 3; ++r) {
        // Starts with 255 default values, which are null, so a cell that the loop skips stays
        // null.
        auto& row = table.rows.emplace_back(255);
        for (int c = 0; c < 255; ++c) {
            // Boolean is tested before the row number because it has no null here: in the last
            // row, r == 2, it still gets a value while the other types are skipped. Doubles step
            // by quarters, which binary holds exactly: column 2 of row 1 is 2.25.
            const auto type = types[c % 5];
            if (type == ColumnType::Boolean)
                row[c] = (c + r) % 2 == 0;
            else if (r == 2)
                continue;
            else if (type == ColumnType::Text)
                row[c] = fmt::format("{}:{}", r, c % 10);
            else if (type == ColumnType::Long)
                row[c] = c * 1000 + r;
            else if (type == ColumnType::Double)
                row[c] = c + r / 4.0;
            else
                row[c] = fmt::format("m{}", c);
        }
    }
    return table;
}

} // namespace

// Joins the piece to itself times times; 0 gives an empty string. The count is of pieces, so a
// piece of several bytes or characters gives a longer text than the number says.
std::string repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The list is built on the first call and kept until the program ends, so the reference and the
// cases in it stay valid for tests that hold on to them.
const std::vector<DatabaseCase>& databaseCases()
{
    using enum Format;
    // The last member is nullopt where there is no first table, and for the row length cases,
    // which state no map type. Both LongestPassword values are 20 characters long; the Jet 4 one
    // begins with an omega, while the Jet 3 one keeps to Windows-1252, where "à" and "€" take one
    // byte each.
    static const std::vector<DatabaseCase> cases{
        {"EveryTypeJet4", [] { return database(Jet4, {everyType()}); }, 0},
        {"EveryTypeJet4Uncompressed", [] { return database(Jet4, {everyType()}, "Pàss", false); }, 0},
        {"EveryTypeJet3", [] { return database(Jet3, {everyType()}, "Segreto€ù"); }, 0},
        {"UnicodeJet4", [] { return database(Jet4, {unicodeTexts()}); }, 0},
        {"UnicodeJet4Uncompressed", [] { return database(Jet4, {unicodeTexts()}, "", false); }, 0},
        {"LongMemosJet4", [] { return database(Jet4, {longMemos(Jet4)}); }, 0},
        {"LongMemosJet4Uncompressed", [] { return database(Jet4, {longMemos(Jet4)}, "", false); }, 0},
        {"LongMemosJet3", [] { return database(Jet3, {longMemos(Jet3)}); }, 0},
        {"SeveralTablesJet4", [] { return database(Jet4, severalTables(), "x"); }, 0},
        {"SeveralTablesJet3", [] { return database(Jet3, severalTables(), "x"); }, 0},
        {"NoTablesJet4", [] { return database(Jet4, {}); }, nullopt},
        {"NoTablesJet3", [] { return database(Jet3, {}); }, nullopt},
        {"TypeOneUsageMapJet4", [] { return database(Jet4, {typeOneMap()}, "", false); }, 1},
        {"TypeOneUsageMapJet3", [] { return database(Jet3, {typeOneMap()}); }, 1},
        {"RowLengthsJet4", [] { return database(Jet4, {rowLengths()}, "", false); }, nullopt},
        {"RowLengthsJet3", [] { return database(Jet3, {rowLengths()}); }, nullopt},
        {"WideTableJet4", [] { return database(Jet4, {wideTable()}); }, 0},
        {"WideTableJet3", [] { return database(Jet3, {wideTable()}); }, 0},
        {"LongestPasswordJet4", [] { return database(Jet4, {everyType()}, "ΩmegaPàssword1234567"); }, 0},
        {"LongestPasswordJet3", [] { return database(Jet3, {everyType()}, "Pàssword€1234567890x"); }, 0},
    };
    return cases;
}

} // namespace mdbwriter::test
