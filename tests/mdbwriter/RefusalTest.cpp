// What a format cannot hold is refused with an error that says where and why, no file is left
// behind, and the password never shows in the message.

#include "tests/mdbwriter/Cases.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace mdbwriter::test {
namespace {

// Both withValue() and withTables() set this password, so each refused case has one that its
// message could leak.
constexpr const char* password = "Segr3to!";

// The database is built by a function, so it exists only while its own test runs; the 16 MiB memo
// is not held during the others. The name becomes part of the test name, so it must be unique and
// made of letters and digits.
struct Refusal {
    std::string name;
    std::function<Database()> make;
    std::string message; // a part of the error text
};

// GoogleTest finds this by argument-dependent lookup; otherwise it would print the struct as raw
// bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

// One table, one column, one row: this is why messages can name "Prova", row 1 and "Campo".
Database withValue(Format format, ColumnType type, Value value, int size = 255)
{
    return {format, password, true, {{"Prova", {{"Campo", type, size}}, {{std::move(value)}}}}};
}

Database withTables(Format format, std::vector<Table> tables) { return {format, password, true, std::move(tables)}; }

// The table has no rows, so only its names can be the reason for a refusal.
Table oneColumn(std::string table, std::string column = "Campo") { return {std::move(table), {{std::move(column)}}, {}}; }

// One row of nine Text columns, each filled to 255 characters.
Table nineFullTexts(const std::string& character)
{
    // The table starts with one empty row, which rows[0] below relies on. Each text fits its own
    // column, but together they make 9 x 255 = 2295 characters: beyond 2012 bytes in Jet 3 at one
    // byte each, and 4590 bytes, beyond 4060, for "Ω" in Jet 4 at two bytes each.
    Table table{"Larga", {}, {{}}};
    for (int c = 0; c < 9; ++c) {
        table.columns.push_back({"C" + std::to_string(c)});
        table.rows[0].push_back(repeated(character, 255));
    }
    return table;
}

// Limits are tried one step outside: 256 columns against 255, a name of 65 characters against 64,
// Text sizes 0 and 256 against 1 to 255, and a memo of 0x1000000 = 16,777,216 bytes against
// 16,777,215.
const std::vector<Refusal>& refusals()
{
    using enum Format;
    using enum ColumnType;
    // The byte strings are chosen with care. "\xC2\x81" is valid UTF-8 for U+0081, "\xC3(" lacks
    // its continuation byte, and "\xC0\xAF" is an overlong "/". "a\0b" needs its explicit length,
    // or the string would end at the NUL. "àèìòùx" is 6 characters but 11 bytes, so its message
    // also shows that characters are counted, not bytes.
    static const std::vector<Refusal> cases{
        {"Jet3TextOutsideWindows1252", [] { return withValue(Jet3, Text, "Ā"); },
         "Table \"Prova\", row 1, column \"Campo\": the character U+0100 \"Ā\" is not in Windows-1252"},
        {"Jet3ControlCharacterWindows1252Lacks", [] { return withValue(Jet3, Memo, "\xC2\x81"); }, "U+0081"},
        {"Jet4CharacterBeyondUcs2", [] { return withValue(Jet4, Text, "😀"); }, "U+1F600 \"😀\" lies beyond U+FFFF"},
        {"InvalidUtf8", [] { return withValue(Jet4, Text, "\xC3("); }, "not valid UTF-8"},
        {"OverlongUtf8", [] { return withValue(Jet3, Text, "\xC0\xAF"); }, "not valid UTF-8"},
        {"NulCharacter", [] { return withValue(Jet4, Memo, std::string("a\0b", 3)); }, "NUL character"},
        {"Jet4LeadingByteOrderMark", [] { return withValue(Jet4, Text, "\xEF\xBB\xBFtesto"); }, "begins with U+FEFF"},
        {"TextLongerThanItsColumn", [] { return withValue(Jet4, Text, "àèìòùx", 5); }, "the text has 6 characters, more than the column's size of 5"},
        {"NullBoolean", [] { return withValue(Jet4, Boolean, std::nullopt); }, "column \"Campo\": a Boolean (Yes/No) value cannot be null"},
        {"StringInLong", [] { return withValue(Jet4, Long, "12"); }, "a Long column cannot hold a string"},
        {"DoubleInLong", [] { return withValue(Jet3, Long, 1.5); }, "a Long column cannot hold a double"},
        {"BooleanInText", [] { return withValue(Jet4, Text, true); }, "a Text column cannot hold a boolean"},
        {"MemoBeyondSixteenMegabytes", [] { return withValue(Jet3, Memo, std::string(0x1000000, 'x')); }, "longer than the 16777215 bytes"},
        {"RowWithTooFewValues",
         [] { return withTables(Jet4, {{"Prova", {{"A"}, {"B"}}, {{Value{"a"}}}}}); }, "Table \"Prova\", row 1 has 1 values for 2 columns"},
        {"RowLargerThanJet4Holds", [] { return withTables(Jet4, {nineFullTexts("Ω")}); }, "more than the 4060 bytes a Jet 4 (Access 2000-2003) row holds"},
        {"RowLargerThanJet3Holds", [] { return withTables(Jet3, {nineFullTexts("x")}); }, "more than the 2012 bytes a Jet 3 (Access 97) row holds"},
        {"TablesNamedAlikeButForCase", [] { return withTables(Jet4, {oneColumn("Clienti"), oneColumn("CLIENTI")}); }, "Two tables are named \"CLIENTI\""},
        {"TableNamedLikeTheCatalog", [] { return withTables(Jet4, {oneColumn("msysobjects")}); }, "is the name of the catalog"},
        {"ColumnsNamedAlike", [] { return withTables(Jet3, {{"Prova", {{"Città"}, {"città"}}, {}}}); }, "two columns named \"città\""},
        {"EmptyTableName", [] { return withTables(Jet4, {oneColumn("")}); }, "The table name is empty"},
        {"EmptyColumnName", [] { return withTables(Jet4, {oneColumn("Prova", "")}); }, "Table \"Prova\", column name is empty"},
        {"NameOfSixtyFiveCharacters", [] { return withTables(Jet4, {oneColumn(repeated("à", 65))}); }, "has 65 characters; Access names have at most 64"},
        {"Jet3NameOutsideWindows1252", [] { return withTables(Jet3, {oneColumn("Ελλάδα")}); }, "The table name \"Ελλάδα\": the character U+0395"},
        {"TableWithoutColumns", [] { return withTables(Jet4, {{"Vuota", {}, {}}}); }, "Table \"Vuota\" has no column"},
        {"TooManyColumns",
         [] {
             // The names C0 to C255 all differ and there are no rows, so neither a duplicate name
             // nor the row size can cause the refusal.
             Table table{"Larga", {}, {}};
             for (int c = 0; c < 256; ++c)
                 table.columns.push_back({"C" + std::to_string(c)});
             return withTables(Jet4, {table});
         },
         "has 256 columns; Access tables have at most 255"},
        {"TextSizeZero", [] { return withValue(Jet4, Text, "", 0); }, "a Text size must be from 1 to 255 characters, not 0"},
        {"TextSizeAbove255", [] { return withValue(Jet3, Text, "", 256); }, "not 256"},
    };
    return cases;
}

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, WithAMessageAndNoFile)
{
    // A new folder for each case, so a file found at the end can only come from this write.
    const testsupport::TempFolder directory;
    const auto file = directory.path() / "PBriv3.mdb";
    try {
        write(GetParam().make(), file);
        // FAIL leaves the test at once, so the check for a leftover file runs only after a
        // refusal.
        FAIL() << "the database was written";
    } catch (const Error& error) {
        const std::string message = error.what();
        EXPECT_NE(std::string::npos, message.find(GetParam().message)) << message;
        EXPECT_EQ(std::string::npos, message.find(password)) << message;
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Names each test after its case, for example Cases/Refused.WithAMessageAndNoFile/NullBoolean.
INSTANTIATE_TEST_SUITE_P(Cases, Refused, ::testing::ValuesIn(refusals()), [](const auto& info) { return info.param.name; });

// The password is refused without a word of it in the message.
TEST(RefusedPassword, NamesNoCharacterOfIt)
{
    // The second password has 21 characters but 45 bytes in UTF-8, so the expected count proves
    // that characters are counted. The last two are short enough and fail only for a character
    // their format cannot store.
    const struct {
        Format format;
        std::string password;
        std::string message;
    } cases[] = {
        {Format::Jet4, "Password di 21 lettere", "The database password has 22 characters; Access allows at most 20"},
        {Format::Jet3, "àèìòù€àèìòù€àèìòù€àèì", "has 21 characters"},
        {Format::Jet3, "ΣεκρέτΩ", "The database password cannot be stored: a character is not in Windows-1252"},
        {Format::Jet4, "chiave😀", "The database password cannot be stored: a character lies beyond U+FFFF"},
    };
    const testsupport::TempFolder directory;
    for (const auto& refused : cases) {
        try {
            write({refused.format, refused.password, true, {}}, directory.path() / "PBriv3.mdb");
            // Unlike FAIL, this does not return, so the remaining passwords are still tried.
            ADD_FAILURE() << "the password was accepted";
        } catch (const Error& error) {
            const std::string message = error.what();
            EXPECT_NE(std::string::npos, message.find(refused.message)) << message;
            // Looks for the first and last three bytes, not characters: "Pas" and "ere" for the
            // first password. The search respects case, so the word "password" in the message does
            // not match "Pas".
            for (const auto& part : {refused.password.substr(0, 3), refused.password.substr(refused.password.size() - 3)})
                EXPECT_EQ(std::string::npos, message.find(part)) << message;
        }
    }
}

TEST(RefusedFile, WhenItsFolderIsMissing)
{
    const testsupport::TempFolder directory;
    // The folder "manca" is never created, and the writer is expected to report that instead of
    // creating it.
    const auto file = directory.path() / "manca" / "PBriv3.mdb";
    try {
        write({Format::Jet4, "", true, {}}, file);
        FAIL() << "the database was written";
    } catch (const Error& error) {
        EXPECT_NE(std::string::npos, std::string(error.what()).find("Cannot create the database file " + file.string())) << error.what();
    }
}

} // namespace
} // namespace mdbwriter::test
