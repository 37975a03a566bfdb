// The STANDARD driver against real SQLite files in a temporary folder.
#include "CursorRows.h"
#include "ErrorText.h"

#include "tests/support/SqliteFile.h"
#include "tests/support/TargetDatabase.h"
#include "tests/support/TempFolder.h"

#include "db/DatabaseError.h"
#include "db/Driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

using testsupport::SqliteFile;
using dbtest::readAll;
using dbtest::Rows;
using testsupport::TempFolder;

// Fixes the expected type to EDBEngineError; an exception of an unrelated type passes through and
// fails the test.
constexpr auto engineErrorText = dbtest::errorText<db::EDBEngineError>;

namespace {

vcl::TStrings pathParams(const std::filesystem::path& folder)
{
    vcl::TStrings params;
    params.Add("PATH=" + folder.string());
    return params;
}

// Starts each test with a new folder and a target file holding two empty tables. The column v is
// declared without a type, so SQLite keeps each value in the storage class it was given, which the
// reading and binding tests depend on.
class SqliteDriver : public ::testing::Test {
protected:
    SqliteDriver()
        : file_(testsupport::makeTargetFile(folder_.path(),
                                            "create table clienti(id integer primary key, codice text, nome text);"
                                            "create table valori(v);"))
    {
    }

    // Each call makes a separate connection to the same file, which the constructor has already
    // created.
    std::unique_ptr<db::Connection> connect(bool readOnly = false)
    {
        return db::openConnection("STANDARD", pathParams(folder_.path()), readOnly);
    }

    TempFolder folder_;
    std::filesystem::path file_;
};

} // namespace

TEST(SqliteDriverOpen, RefusesWhatIsNotAnExistingDatabaseAndNamesIt)
{
    TempFolder folder;
    const auto missingFolder = folder.path() / "Dati";
    const auto emptyFolder = folder.path() / "empty";
    const auto textFolder = folder.path() / "text";
    std::filesystem::create_directory(emptyFolder);
    std::filesystem::create_directory(textFolder);
    {
        // The stream is a temporary, so the text is written out and the file closed before the
        // driver tries to open it.
        std::ofstream(textFolder / "dati.sqlite") << "These are the notes of the shop, not a database.\n";
    }

    struct Case {
        const char* what;
        std::string pathLine;
        std::string named;
    };
    // Each case gets one step further: no path, no folder, no file, and a file with the wrong
    // content. The message must contain the text in "named", which is the full path of the file
    // once the folder exists.
    const Case cases[] = {
        {"no PATH line", "", "PATH"},
        {"missing folder", "PATH=" + missingFolder.string(), missingFolder.string()},
        {"folder without the file", "PATH=" + emptyFolder.string(), (emptyFolder / "dati.sqlite").string()},
        {"a text file", "PATH=" + textFolder.string(), (textFolder / "dati.sqlite").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vcl::TStrings params;
        // An empty pathLine stands for having no line at all, so the parameter list stays empty.
        if (!c.pathLine.empty())
            params.Add(c.pathLine);
        const std::string message = engineErrorText([&] { db::openConnection("STANDARD", params, false); });
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
    }
    // The driver never makes a database of its own.
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
    // The folder was there and could have taken a new file, so this shows that a failed open
    // leaves nothing behind.
    EXPECT_FALSE(std::filesystem::exists(emptyFolder / "dati.sqlite"));
}

TEST_F(SqliteDriver, ReadsEveryStoredValueAsText)
{
    struct Case {
        const char* stored; // an SQL literal
        const char* text;
    };
    // Whole reals lose their fraction (20.0 gives "20"), minus zero loses its sign, and 1e20 is
    // written out in full. The largest 64-bit integer keeps all its digits, which a double could
    // not hold, and text such as '007' comes back unchanged.
    const Case cases[] = {
        {"NULL", ""},
        {"''", ""},
        {"20", "20"},
        {"20.0", "20"},
        {"-3.0", "-3"},
        {"-0.0", "0"},
        {"1e20", "100000000000000000000"},
        {"1234.5", "1234.5"},
        {"0.1", "0.1"},
        {"2.5e-7", "2.5e-07"},
        {"9223372036854775807", "9223372036854775807"},
        {"-42", "-42"},
        {"'007'", "007"},
        {"'Città dell''Unità'", "Città dell'Unità"},
        {"'  blanks kept  '", "  blanks kept  "},
    };
    // The literals are inserted by SQL, outside the driver, so the test depends on the driver's
    // reading alone.
    SqliteFile raw(file_);
    for (const Case& c : cases)
        raw.execute(std::string("insert into valori(v) values(") + c.stored + ")");

    auto connection = connect();
    // Ordering by rowid gives the order of insertion, so row i belongs to cases[i].
    auto cursor = connection->select("select v from valori order by rowid", {});
    const auto rows = readAll(*cursor);
    // The loop below indexes cases by row, so a different count has to stop the test here.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i][0], cases[i].text) << "stored as " << cases[i].stored;
}

TEST_F(SqliteDriver, BindsTextAsTextAndNumbersAsNumbers)
{
    auto connection = connect();
    const std::string insert = "insert into valori(v) values(:v)";
    // The text "007" would lose its zeros if it were bound as a number.
    connection->execute(insert, {{"v", std::string("007")}});
    connection->execute(insert, {{"v", std::int64_t{42}}});
    connection->execute(insert, {{"v", 2.5}});
    connection->execute(insert, {{"v", std::string("Unità")}});

    SqliteFile raw(file_);
    // The inner selection fixes the order before the values are joined. Each value is shown with
    // its storage class, so a 42 stored as text would read "text:42".
    EXPECT_EQ(raw.value("select group_concat(typeof(v) || ':' || v, '|') from (select v from valori order by rowid)"),
              "text:007|integer:42|real:2.5|text:Unità");
}

TEST_F(SqliteDriver, RefusesParametersThatDoNotMatchTheBindings)
{
    auto connection = connect();
    struct Case {
        std::string statement;
        std::vector<db::Binding> bindings;
        std::string named;
    };
    // A parameter without a value, a value without a parameter, a parameter without a name, two
    // statements in one text, and an unknown table. The last column is a part of the message that
    // tells which problem was found.
    const Case cases[] = {
        {"insert into clienti(codice, nome) values(:codice, :nome)", {{"codice", std::string("C1")}}, "nome"},
        {"insert into clienti(codice) values(:codice)",
         {{"codice", std::string("C1")}, {"extra", std::int64_t{1}}},
         "extra"},
        {"insert into clienti(codice) values(?)", {}, "named"},
        {"insert into clienti(codice) values('a'); insert into clienti(codice) values('b')", {}, "one statement"},
        {"insert into nessuna(codice) values('a')", {}, "nessuna"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const std::string message = engineErrorText([&] { connection->execute(c.statement, c.bindings); });
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
    }
    // Nothing may have been written before a refusal. If the first of the two joined inserts had
    // run, the count would be 1.
    EXPECT_EQ(SqliteFile(file_).value("select count(*) from clienti"), "0");
}

TEST_F(SqliteDriver, ReusedStatementsTakeTheirNewValuesEachTime)
{
    auto connection = connect();
    const std::string insert = "insert into clienti(codice, nome) values(:codice, :nome)";
    const std::string lookup = "select nome from clienti where codice = :codice";
    for (int i = 1; i <= 3; ++i)
        connection->execute(insert, {{"codice", "C" + std::to_string(i)}, {"nome", "Nome " + std::to_string(i)}});
    // More distinct statements than the cache holds, so that the first ones are prepared anew.
    for (int i = 0; i < 100; ++i)
        readAll(*connection->select("select " + std::to_string(i), {}));
    // The codes are looked up in the reverse of their insertion order, so a value left over from
    // the previous use of the statement would give the wrong name.
    for (int i = 3; i >= 1; --i) {
        auto cursor = connection->select(lookup, {{"codice", "C" + std::to_string(i)}});
        EXPECT_EQ(readAll(*cursor), (Rows{{"Nome " + std::to_string(i)}}));
    }
    // After several hits, an unknown code must give no rows and not repeat an earlier result.
    EXPECT_EQ(readAll(*connection->select(lookup, {{"codice", std::string("C9")}})).size(), 0u);
}

TEST_F(SqliteDriver, AnInsertIsFinalAtOnceWhileASelectionIsOpen)
{
    SqliteFile raw(file_);
    raw.execute("insert into clienti(codice) values('A'); insert into clienti(codice) values('B');");
    auto connection = connect();
    auto open = connection->select("select codice from clienti order by codice", {});
    // One row is fetched first, so the selection is under way when the inserts happen.
    ASSERT_TRUE(open->fetch());

    connection->execute("insert into clienti(codice) values(:codice)", {{"codice", std::string("C")}});
    // Another program sees the row at once and may write itself while the selection is open.
    EXPECT_EQ(raw.value("select count(*) from clienti where codice = 'C'"), "1");
    raw.execute("insert into clienti(codice) values('D')");

    // The current row keeps its text, then B follows and the selection ends: neither C nor D joins
    // it.
    EXPECT_EQ(open->text(0), "A");
    ASSERT_TRUE(open->fetch());
    EXPECT_EQ(open->text(0), "B");
    EXPECT_FALSE(open->fetch()) << "the selection is the one that was opened";
}

TEST_F(SqliteDriver, WaitsForAnotherProgramsWriteToEnd)
{
    auto connection = connect();
    SqliteFile other(file_);
    // "begin immediate" takes the write lock at once, so the driver's insert below meets a locked
    // file.
    other.execute("begin immediate; insert into clienti(codice) values('other')");
    // The thread uses "other" by reference, so it must be joined before that object is destroyed;
    // the main thread leaves it alone until then.
    std::thread finisher([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.execute("commit");
    });
    // An ASSERT here could return before the join, and destroying a thread that is still joinable
    // ends the program.
    EXPECT_NO_THROW(connection->execute("insert into clienti(codice) values('ours')", {}));
    finisher.join();
    // The order by id shows that the driver's row went in after the other program's commit.
    EXPECT_EQ(SqliteFile(file_).value("select group_concat(codice) from (select codice from clienti order by id)"),
              "other,ours");
}

TEST_F(SqliteDriver, ReportsADatabaseThatStaysBusy)
{
    auto connection = connect();
    SqliteFile other(file_);
    // The lock is released on this same thread, after the attempt, so waiting cannot help and the
    // driver has to give up with an error.
    other.execute("begin immediate; insert into clienti(codice) values('other')");
    const std::string message =
        engineErrorText([&] { connection->execute("insert into clienti(codice) values('ours')", {}); });
    EXPECT_NE(message.find("another program"), std::string::npos) << message;
    other.execute("rollback");
}

TEST_F(SqliteDriver, TransactionsCommitOrRollBackTheirInserts)
{
    auto connection = connect();
    SqliteFile raw(file_);
    const std::string insert = "insert into clienti(codice) values(:codice)";

    // The rolled-back insert comes first, so the count of 0 below also proves that it left
    // nothing.
    connection->beginTransaction();
    connection->execute(insert, {{"codice", std::string("rolled back")}});
    connection->rollbackTransaction();

    connection->beginTransaction();
    connection->execute(insert, {{"codice", std::string("committed")}});
    // The second connection looks while the transaction is open and must not see the pending row.
    EXPECT_EQ(raw.value("select count(*) from clienti"), "0") << "not visible before the commit";
    connection->commitTransaction();

    EXPECT_EQ(raw.value("select group_concat(codice) from clienti"), "committed");
}

TEST_F(SqliteDriver, RollingBackATransactionSqliteHasEndedIsHarmless)
{
    auto connection = connect();
    connection->beginTransaction();
    connection->execute("insert into clienti(codice) values('A')", {});
    // This ends the transaction behind the connection's back, so rollbackTransaction finds nothing
    // left to undo.
    connection->execute("rollback", {}); // as SQLite does itself after an I/O error
    EXPECT_NO_THROW(connection->rollbackTransaction());
    EXPECT_EQ(SqliteFile(file_).value("select count(*) from clienti"), "0");
}

TEST_F(SqliteDriver, GivesTheFileBackItsJournalMode)
{
    // The connection is a temporary that is destroyed at the end of this statement, so the journal
    // mode is checked after it has closed.
    connect()->execute("insert into clienti(codice) values('A')", {});
    EXPECT_EQ(SqliteFile(file_).value("pragma journal_mode"), "delete");
    EXPECT_FALSE(std::filesystem::exists(file_.string() + "-wal"));

    // SQLite records log mode in the file itself, so it outlasts this connection and is what the
    // driver finds next.
    SqliteFile(file_).execute("pragma journal_mode=wal");
    connect()->execute("insert into clienti(codice) values('B')", {});
    EXPECT_EQ(SqliteFile(file_).value("pragma journal_mode"), "wal") << "a file in log mode stays so";
}

TEST_F(SqliteDriver, AReadOnlyConnectionReadsButNeverWrites)
{
    SqliteFile(file_).execute("insert into clienti(codice) values('A')");
    auto connection = connect(true);
    EXPECT_EQ(readAll(*connection->select("select codice from clienti", {})), (Rows{{"A"}}));
    // The same connection that has just read refuses the insert, and the count shows that the file
    // still holds one row.
    EXPECT_THROW(connection->execute("insert into clienti(codice) values('B')", {}), db::EDBEngineError);
    EXPECT_EQ(SqliteFile(file_).value("select count(*) from clienti"), "1");
}
