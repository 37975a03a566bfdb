// TDatabase, TQuery and TField over the real STANDARD driver, on SQLite files made here.
#include "ErrorText.h"

#include "tests/support/SqliteFile.h"
#include "tests/support/TargetDatabase.h"
#include "tests/support/TempFolder.h"

#include "db/DatabaseError.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"

#include <gtest/gtest.h>

#include <functional>

using testsupport::SqliteFile;
using testsupport::TempFolder;

namespace {

// Whether the action fails with an EDatabaseError whose text starts with the component's name.
bool failsAs(const std::string& component, const std::function<void()>& action)
{
    // Searching backwards from position 0 can match only at the very start, so "Query1: ..."
    // passes and a text that merely contains "Query1: " does not. When nothing is raised,
    // errorText records a test failure and this returns false.
    return dbtest::errorText<db::EDatabaseError>(action).rfind(component + ": ", 0) == 0;
}

// The target database as the main window sets it up: Database1 on alias FBrivon, with
// Query1 and Query3 on it.
class Components : public ::testing::Test {
protected:
    // The rows go in as B2, A1, C3, so an ordered selection differs from the stored order. A1 has
    // NULL in two columns, and 20.0 is a whole number in a real column; the field test needs both.
    Components()
        : file_(testsupport::makeTargetFile(folder_.path(),
                                            "create table clienti(id integer primary key, codice text, città text,"
                                            " numero integer, importo real);"
                                            "insert into clienti(codice, città, numero, importo) values"
                                            " ('B2', 'Città di Castello', 20, 20.0),"
                                            " ('A1', NULL, NULL, 12.5),"
                                            " ('C3', 'Forlì', -7, 0.1);"))
    {
        // The queries are tied to the database by this name alone, so it must equal their
        // DatabaseName.
        database_.SetDatabaseName("FBrivon");
        database_.DriverName = "STANDARD";
        database_.Params().Add("PATH=" + folder_.path().string());
        query1_.DatabaseName = "FBrivon";
        query3_.DatabaseName = "FBrivon";
    }

    // Collects one field from the first row to the last. It rewinds first, so it can run again on
    // a query that is still open, and it leaves the query at Eof.
    std::vector<std::string> walk(db::TQuery& query, const std::string& field)
    {
        std::vector<std::string> values;
        query.First();
        while (!query.Eof()) {
            values.push_back(query.FieldByName(field).AsString());
            query.Next();
        }
        return values;
    }

    // The order of these members matters: file_ is made inside folder_, so the folder comes first.
    // Destruction runs backwards, so the queries go before the database and the folder is removed
    // last.
    TempFolder folder_;
    std::filesystem::path file_;
    db::TDatabase database_{"Database1"};
    db::TQuery query1_{"Query1"};
    db::TQuery query3_{"Query3"};
};

} // namespace

TEST_F(Components, AQueryFindsItsDatabaseByNameAndConnectsIt)
{
    // Nothing is connected by setting up the components; the query's Open has to do it.
    ASSERT_FALSE(database_.Connected());
    query1_.SetSQL("select codice from clienti");
    query1_.Open();
    EXPECT_TRUE(query1_.Active());
    EXPECT_TRUE(database_.Connected());

    // No database has this name, and the error must say which name was looked for.
    db::TQuery stray("Query9");
    stray.DatabaseName = "Nowhere";
    stray.SetSQL("select 1");
    EXPECT_NE(dbtest::errorText<db::EDatabaseError>([&] { stray.Open(); }).find("Nowhere"), std::string::npos);
}

TEST_F(Components, WalksASelectionRowByRow)
{
    struct Case {
        const char* statement;
        std::vector<std::string> codes;
    };
    // No row, one row and several rows; the last case also shows that the order comes from the
    // statement.
    const Case cases[] = {
        {"select codice from clienti where codice = 'none'", {}},
        {"select codice from clienti where codice = 'A1'", {"A1"}},
        {"select codice from clienti order by codice", {"A1", "B2", "C3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        // The same query object takes a new text in each round, after Close has ended the previous
        // selection.
        query1_.SetSQL(c.statement);
        query1_.Open();
        EXPECT_EQ(query1_.IsEmpty(), c.codes.empty());
        EXPECT_EQ(walk(query1_, "codice"), c.codes);
        EXPECT_TRUE(query1_.Eof());
        query1_.Next();
        EXPECT_TRUE(query1_.Eof()) << "next at the end stays at the end";
        // First goes back to the first row after the walk.
        EXPECT_EQ(walk(query1_, "codice"), c.codes);
        query1_.Close();
        EXPECT_FALSE(query1_.Active());
    }
}

TEST_F(Components, ReplacingTheTextClosesTheQuery)
{
    query1_.SetSQL("select codice from clienti");
    query1_.Open();
    query1_.SetSQL("select città from clienti");
    EXPECT_FALSE(query1_.Active());
    // A closed query has no position, so asking for Eof raises an error instead of returning a
    // value.
    EXPECT_TRUE(failsAs("Query1", [&] { query1_.Eof(); }));
}

TEST_F(Components, ReadsFieldsByNameAsText)
{
    query1_.SetSQL("select codice, città, numero, importo from clienti order by codice");
    query1_.Open();
    struct Case {
        const char* field;
        std::vector<std::string> values;
    };
    // Names match whatever their case, accented letters included: "CITTÀ" finds città. Rows come
    // in the order A1, B2, C3, so A1's NULLs read as empty text first, and the stored 20.0 reads
    // as "20".
    const Case cases[] = {
        {"CODICE", {"A1", "B2", "C3"}},
        {"CITTÀ", {"", "Città di Castello", "Forlì"}},
        {"Città", {"", "Città di Castello", "Forlì"}},
        {"Numero", {"", "20", "-7"}},
        {"importo", {"12.5", "20", "0.1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(walk(query1_, c.field), c.values) << c.field;

    // The walks above end past the last row; going back to a row leaves the unknown name as the
    // one thing wrong with the call.
    query1_.First();
    EXPECT_EQ(dbtest::errorText<db::EDatabaseError>([&] { query1_.FieldByName("Partita iva"); }),
              "Query1: Field 'Partita iva' not found");
}

TEST_F(Components, ExecutesAStatementWithBoundValuesWhileOtherQueriesAreOpen)
{
    // This selection stays open across the insert below, to show that neither query disturbs the
    // other.
    query3_.SetSQL("select codice from clienti order by codice");
    query3_.Open();
    query1_.SetSQL("insert into clienti(codice, città, numero, importo) values(:codice, :citta, :numero, :importo)");
    // Parameters are set by name without the colon. The apostrophe in Sant'Agata needs no
    // doubling, because the value is bound and not written into the statement.
    query1_.SetParam("codice", std::string("D4"));
    query1_.SetParam("citta", std::string("Sant'Agata"));
    query1_.SetParam("numero", std::int64_t{5});
    query1_.SetParam("importo", 2.5);
    query1_.ExecSQL();

    EXPECT_EQ(walk(query3_, "codice"), (std::vector<std::string>{"A1", "B2", "C3"})) << "the open lookup is unchanged";
    // A second connection reads the file, so the row must already be committed. The typeof part
    // shows that the number arrived as an integer and not as text.
    EXPECT_EQ(SqliteFile(file_).value("select città || '|' || typeof(numero) || '|' || importo"
                                      " from clienti where codice = 'D4'"),
              "Sant'Agata|integer|2.5")
        << "final at once";

    query1_.SetSQL("select codice from clienti where codice = :codice");
    query1_.SetParam("codice", std::string("D4"));
    query1_.Open();
    EXPECT_FALSE(query1_.IsEmpty());
    // While its selection is open, the query refuses ExecSQL with an error under its own name.
    EXPECT_TRUE(failsAs("Query1", [&] { query1_.ExecSQL(); }));
}

TEST_F(Components, ADatabaseWithoutKeepConnectionDisconnectsWithItsLastQuery)
{
    // With this off, the connection lasts as long as some query is open: closing Query1 leaves it
    // up for Query3, and closing Query3 ends it.
    database_.KeepConnection = false;
    query1_.SetSQL("select codice from clienti");
    query3_.SetSQL("select città from clienti");
    query1_.Open();
    query3_.Open();
    query1_.Close();
    EXPECT_TRUE(database_.Connected());
    query3_.Close();
    EXPECT_FALSE(database_.Connected());

    // ExecSQL leaves no query open, so the connection it needed is gone when it returns.
    query1_.SetSQL("insert into clienti(codice) values('E5')");
    query1_.ExecSQL();
    EXPECT_FALSE(database_.Connected());

    // A statement that fails leaves no idle connection behind either.
    query1_.SetSQL("select codice from nessuna_tabella");
    EXPECT_THROW(query1_.Open(), db::EDBEngineError);
    EXPECT_FALSE(query1_.Active());
    EXPECT_FALSE(database_.Connected());
    query1_.SetSQL("insert into nessuna_tabella(codice) values('E6')");
    EXPECT_THROW(query1_.ExecSQL(), db::EDBEngineError);
    EXPECT_FALSE(database_.Connected());

    // The same open and close as before now leaves the connection up.
    database_.KeepConnection = true;
    query1_.SetSQL("select codice from clienti");
    query1_.Open();
    query1_.Close();
    EXPECT_TRUE(database_.Connected());
}

TEST_F(Components, ParamsAndNameChangeOnlyWhileDisconnected)
{
    database_.Open();
    query1_.SetSQL("select codice from clienti");
    query1_.Open();
    // Each change is tried on the connected database and must be refused under the database's
    // name.
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { database_.Params().Clear(); },
             [&] { database_.Params().Add("PATH=/elsewhere"); },
             [&] { database_.SetDatabaseName("Other"); },
         })
        EXPECT_TRUE(failsAs("Database1", change));
    // The refused Clear and Add must have left the list as it was, so PATH still gives the
    // original folder.
    EXPECT_EQ(database_.Params().Values("PATH"), folder_.path().string());

    database_.SetConnected(false);
    EXPECT_FALSE(query1_.Active()) << "disconnecting closes the queries on the database";
    database_.Params().Clear();
    database_.Params().Add("PATH=" + (folder_.path() / "missing").string());
    // The new PATH is accepted while disconnected and used at the next Open, which fails because
    // the folder does not exist.
    EXPECT_THROW(query1_.Open(), db::EDBEngineError);
    EXPECT_FALSE(database_.Connected());
}

TEST_F(Components, TransactionsCommitOrRollBack)
{
    // Sets the text anew for each code, so one query object serves for all the inserts.
    const auto insert = [&](const std::string& code) {
        query1_.SetSQL("insert into clienti(codice) values(:codice)");
        query1_.SetParam("codice", code);
        query1_.ExecSQL();
    };
    database_.StartTransaction();
    // A second start is refused but leaves the first transaction running, which the insert and
    // Rollback below rely on.
    EXPECT_TRUE(failsAs("Database1", [&] { database_.StartTransaction(); }));
    insert("rolled back");
    database_.Rollback();
    database_.StartTransaction();
    insert("committed");
    database_.Commit();
    EXPECT_TRUE(failsAs("Database1", [&] { database_.Commit(); }));
    EXPECT_TRUE(failsAs("Database1", [&] { database_.Rollback(); }));

    // Closing the database with a transaction still open discards its insert.
    database_.StartTransaction();
    insert("dropped at close");
    database_.Close();
    // The fixture's rows have the ids 1 to 3 and are left out. A row that wrongly survived would
    // show in the joined text, as in "rolled back,committed".
    EXPECT_EQ(SqliteFile(file_).value("select group_concat(codice) from clienti where id > 3"), "committed");
}
