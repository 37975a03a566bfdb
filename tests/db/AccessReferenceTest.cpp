// The MSACCESS driver on real Access-made files, read in place.
#include "AccessSource.h"
#include "CursorRows.h"
#include "ErrorText.h"
#include "ItalianLocale.h"

#include "tests/support/TempFolder.h"

#include "db/DatabaseError.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <fstream>

using dbtest::fileBytes;
using dbtest::openAccess;
using dbtest::readAll;
using dbtest::referenceFile;
using dbtest::Rows;

namespace {

constexpr auto engineErrorText = dbtest::errorText<db::EDBEngineError>;

Rows select(const std::string& file, const std::string& statement, const std::string& password = "")
{
    return readAll(*openAccess(referenceFile(file), password)->select(statement, {}));
}

// U+0001 to U+00FF in UTF-8: the last string of testUnicodeCompV2003.mdb.
std::string firstCodePoints()
{
    // g_unichar_to_utf8 returns the number of bytes and adds no closing zero, hence the append
    // with a length; six bytes is the room GLib asks for. The 127 code points up to U+007F take
    // one byte and the other 128 take two, 383 bytes in all.
    std::string text;
    for (gunichar c = 1; c <= 0xFF; ++c) {
        char utf8[6];
        text.append(utf8, static_cast<std::size_t>(g_unichar_to_utf8(c, utf8)));
    }
    return text;
}

} // namespace

TEST(AccessReferenceFiles, ReadEveryFormatAndKindOfValue)
{
    REQUIRE_REFERENCE_FILES();
    struct Case {
        const char* file;
        const char* password;
        const char* statement;
        Rows rows;
    };
    // No statement here has an order by, so the rows are expected in file order. Currency keeps
    // four decimals, as in "3.5000", while a double shows only the digits it needs. In row 6 of
    // the Unicode table the literal is split after \x1d because a hex escape would otherwise
    // swallow the digits 5 and 2 that follow.
    const Case cases[] = {
        // Jet 3: text, byte, integer, long, double, date, currency, yes/no.
        {"testV1997.mdb",
         "",
         "select * from Table1",
         {{"a", "b", "0", "0", "0", "0", "1981-12-12 00:00:00", "0.0000", "0"},
          {"abcdefg", "hijklmnop", "2", "222", "333333333", "444.555", "1974-09-21 00:00:00", "3.5000", "1"}}},
        // Files made with Access's "Encrypt database", Jet 3 and Jet 4.
        {"db97-enc.mdb", "", "select * from Table1", {{"1", "hello", "0"}, {"2", "world", "42"}}},
        {"db-enc.mdb", "", "select * from Table1", {{"1", "hello", "0"}, {"2", "world", "42"}}},
        // Decimal columns.
        {"fixedNumericTestV2000.mdb", "", "select * from test", {{"some data", "1", "0", "0", "4", "-1", "1"}}},
        // Compressed Unicode text.
        {"testUnicodeCompV2003.mdb",
         "",
         "select * from [Table]",
         {{"1", "only ascii chars"},
          {"2", "ääkkösiä"},
          {"3", "Мир"},
          {"4", "\u03F0\u03B1\u1F76 \u03C4\u1F79\u03C4' \u1F10\u03B3\u1F7C "
                "\u039A\u1F7B\u03F0\u03BB\u03C9\u03C0\u03B1"},
          {"5", "漢字仮名交じり文"},
          {"6", "3L9\x1d"
                "52\x02_AB(¥\x05!!V"},
          {"7", "ümlaut"},
          {"8", firstCodePoints()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(select(c.file, c.statement, c.password), c.rows);
    }
}

TEST(AccessReferenceFiles, ReadsAMemoKeptOnAnotherPage)
{
    REQUIRE_REFERENCE_FILES();
    auto cursor = openAccess(referenceFile("test2V2003.mdb"))->select("select * from MSP_PROJECTS", {});
    // A reference into the cursor, so the cursor has to stay alive while names and the iterator
    // found in it are in use.
    const auto& names = cursor->columnNames();
    const auto author = std::find(names.begin(), names.end(), "PROJ_PROP_AUTHOR");
    // Stops the test when the column is missing, because the index computed below from the
    // iterator would then point past the last column.
    ASSERT_NE(author, names.end());
    // The cursor stands before the first row until fetch is called, and text() reads from the row
    // fetched last. The second fetch further down shows that the table has one row.
    ASSERT_TRUE(cursor->fetch());
    EXPECT_EQ(
        cursor->text(static_cast<std::size_t>(author - names.begin())),
        "Jon Iles this is a a vawesrasoih aksdkl fas dlkjflkasjd flkjaslkdjflkajlksj dfl lkasjdf lkjaskldfj lkas "
        "dlk lkjsjdfkl; aslkdf lkasjkldjf lka skldf lka sdkjfl;kasjd falksjdfljaslkdjf laskjdfk jalskjd flkj "
        "aslkdjflkjkjasljdflkjas jf;lkasjd fjkas dasdf asd fasdf asdf asdmhf lksaiyudfoi jasodfj902384jsdf9 aw90se "
        "fisajldkfj lkasj dlkfslkd jflksjadf as");
    EXPECT_FALSE(cursor->fetch());
}

TEST(AccessReferenceFiles, OrdersRowsByTextAndKeepsTiesInFileOrder)
{
    REQUIRE_REFERENCE_FILES();
    // Rows 3 and 5 of this table were moved to overflow rows, so the file holds them last;
    // the three rows without data1 keep the order the file gives them.
    const Rows rows = select("overflowTestV2003.mdb", "select * from Table1 order by [DATA1]");
    EXPECT_EQ(dbtest::column(rows, 0),
              (std::vector<std::string>{"", "", "", "row1col1", "row2col1", "row4col1", "row7col1"}));
    // The second column tells the three rows without data1 apart: row 6 comes before rows 3 and 5,
    // which were moved.
    EXPECT_EQ(dbtest::column(rows, 1),
              (std::vector<std::string>{"row6col2", "row3col3", "row5col2", "", "row2col3", "row4col2", ""}));

    // Sorted as text, so "Three" comes before "Two".
    EXPECT_EQ(dbtest::column(select("V2000_with-password.mdb", "select * from Table1 order by data", "password"), 1),
              (std::vector<std::string>{"One", "Three", "Two"}));
}

TEST(AccessReferenceFiles, ChecksTheDatabasePassword)
{
    REQUIRE_REFERENCE_FILES();
    struct Case {
        const char* file;
        const char* password;
        bool opens;
    };
    // Wrong passwords differ by letter case, an accent, a space added or a letter dropped.
    // db-enc.mdb is encrypted but has no password, so it opens with any setting, like the plain
    // file.
    const Case cases[] = {
        {"V2000_with-password.mdb", "password", true},
        {"V2003_with-password.mdb", "password", true},
        {"V2000_with-password.mdb", "Password", false},
        {"V2003_with-password.mdb", "PASSWORD", false},
        {"V2000_with-password.mdb", "", false},
        {"V2003_with-password.mdb", "password ", false},
        {"V2003_with-password.mdb", "passwor", false},
        {"V2000_with-password.mdb", "pàssword", false},
        // Files without a password open whatever the setting holds.
        {"testV1997.mdb", "", true},
        {"testV1997.mdb", "Segreto", true},
        {"db-enc.mdb", "Segreto", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " with '" + c.password + "'");
        const auto file = referenceFile(c.file);
        // Only opening is tried here, so a wrong password has to be refused before any statement
        // is run.
        if (c.opens)
            EXPECT_NO_THROW(openAccess(file, c.password));
        else
            EXPECT_EQ(engineErrorText([&] { openAccess(file, c.password); }),
                      "Password not valid for database " + file.string());
    }
}

TEST(AccessReferenceFiles, NumbersAndDatesIgnoreTheUsersLocale)
{
    REQUIRE_REFERENCE_FILES();
    USE_ITALIAN_LOCALE(italian);

    const Rows rows = select("testV1997.mdb", "select * from Table1");
    // The checks below index the second row, so a shorter result must end the test here. Columns
    // 5, 6 and 7 are the double, the date and the currency, the kinds whose text a locale could
    // change.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][5], "444.555");
    EXPECT_EQ(rows[1][6], "1974-09-21 00:00:00");
    EXPECT_EQ(rows[1][7], "3.5000");
}

TEST(AccessReferenceFiles, AcceptsOnlyTheSourceSelections)
{
    REQUIRE_REFERENCE_FILES();
    // One connection serves the whole test, so the statements run one after another on the same
    // open file.
    auto connection = openAccess(referenceFile("V2003_with-password.mdb"), "password");
    // What may vary: letter case, brackets or none, the column to sort by, tabs and line breaks
    // between words, a closing semicolon, and no space after the star.
    for (const char* statement : {
             "select * from [Table1] order by [Data]",
             "SELECT * FROM table1 ORDER BY data",
             "Select * From [TABLE1] Order By ID",
             "  select\t*\nfrom   [Table1]  ; ",
             "select *from Table1",
         }) {
        SCOPED_TRACE(statement);
        EXPECT_EQ(readAll(*connection->select(statement, {})).size(), 3u);
    }
    struct Refused {
        const char* statement;
        const char* named;
    };
    // The second text is what the message must contain: the statement or the part not accepted, or
    // the missing table or column in quotes.
    const Refused refused[] = {
        {"select ID from Table1", "select ID from Table1"},
        {"select * from Table1 where ID = 1", "where ID = 1"},
        {"select * from [Table1", "[Table1"},
        {"select * from [Nessuna tabella]", "'Nessuna tabella'"},
        {"select * from [Table1] order by [Codice fiscale]", "'Codice fiscale'"},
        {"delete from Table1", "delete from Table1"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.statement);
        const std::string message = engineErrorText([&] { connection->select(r.statement, {}); });
        EXPECT_NE(message.find(r.named), std::string::npos) << message;
    }
    // Changes are refused at the call itself, and so is a transaction, even with nothing in it.
    EXPECT_THROW(connection->execute("delete from Table1", {}), db::EDBEngineError);
    EXPECT_THROW(connection->beginTransaction(), db::EDBEngineError);
}

TEST(AccessReferenceFiles, CutShortAreRefused)
{
    REQUIRE_REFERENCE_FILES();
    struct Case {
        const char* file;
        const char* password;
        const char* table;
    };
    const Case cases[] = {
        {"testV1997.mdb", "", "Table1"},
        {"V2003_with-password.mdb", "password", "Table1"},
        {"test2V2003.mdb", "", "MSP_PROJECTS"},
    };
    testsupport::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Half its pages, as a copy broken off half way would hold.
        std::string bytes = fileBytes(referenceFile(c.file));
        // The byte at 0x14 tells the format: zero is Jet 3 with pages of 2048 bytes, and the later
        // formats here use 4096.
        const std::size_t pageSize = bytes[0x14] == 0 ? 2048 : 4096;
        // The divisions drop remainders, so the cut falls on a page boundary. A file of 45 pages
        // of 2048 bytes, 92160 in all, gives 45, then 22, then 45056 bytes.
        bytes.resize(bytes.size() / pageSize / 2 * pageSize);
        const auto cut = folder.path() / "PBriv3.mdb";
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before the driver opens it. Each case reuses the same path, and trunc clears what the
        // case before left.
        std::ofstream(cut, std::ios::binary | std::ios::trunc) << bytes;
        // Opening and selecting are both inside the call, so either may notice the missing pages.
        // No row is read, so the error cannot wait until the rows are fetched.
        const std::string message =
            engineErrorText([&] { openAccess(cut, c.password)->select(std::string("select * from ") + c.table, {}); });
        EXPECT_NE(message.find(cut.string()), std::string::npos) << message;
    }
}

TEST(AccessReferenceFiles, AreLeftAsTheyWere)
{
    REQUIRE_REFERENCE_FILES();
    const auto file = referenceFile("V2000_with-password.mdb");
    const std::string before = fileBytes(file);
    // Taken before the file is opened. The reference file is read where it lies and not from a
    // copy, so a change would also reach the other tests that use it.
    const auto modified = std::filesystem::last_write_time(file);
    {
        // The block ends the connection before bytes and time are compared, which brings anything
        // done on closing into the check.
        auto connection = openAccess(file, "password");
        readAll(*connection->select("select * from Table1 order by Data", {}));
        readAll(*connection->select("select * from MSysObjects", {}));
    }
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(std::filesystem::last_write_time(file), modified);
}
