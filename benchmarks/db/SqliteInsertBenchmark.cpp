// What one imported row costs the target database: the existence check by code, then the
// insert, each committed on its own. The driver is measured against plain SQLite with
// other journal settings, so that the driver's choice can be checked on any disk.
#include "DiskFolder.h"

#include "db/Driver.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// These deleters let unique_ptr own SQLite's handles; unique_ptr does not call them for a null
// handle.
struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using PreparedStatement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// SQLite usually hands back a handle even when opening fails, so whatever it returned is owned
// here and closed later.
Database openDatabase(const std::filesystem::path& file, int flags)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    return Database(db);
}

// The length of -1 makes SQLite read the text up to its terminating zero. If the text does not
// compile, the statement stays null.
PreparedStatement prepare(sqlite3* db, const char* text)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, text, -1, &statement, nullptr);
    return PreparedStatement(statement);
}

// The index on codice lets the existence check search instead of scanning the table, so its cost
// hardly grows as the run adds rows.
const char* const schema = "create table clienti(id integer primary key, codice text, RagioneSociale text, nome text,"
                           " indirizzo text, cap text, città text, prov text, nazione text, telefono text, fax text,"
                           " cellulare text, codicefiscale text, partitaiva text, email text, web text);"
                           "create index clienti_codice on clienti(codice);";
const char* const lookup = "select codice from clienti where codice = :codice";
// A name used twice is one parameter in SQLite, so a single :nome value fills both RagioneSociale
// and nome: 15 columns take 14 bindings.
const char* const insert = "insert into clienti(codice, RagioneSociale, nome, indirizzo, cap, città, prov, nazione,"
                           " telefono, fax, cellulare, codicefiscale, partitaiva, email, web) values(:codice, :nome,"
                           " :nome, :indirizzo, :cap, :citta, :prov, :nazione, :telefono, :fax, :cellulare,"
                           " :codicefiscale, :partitaiva, :email, :web)";
// These must match the insert's parameter names, without the colon. codice is left out because
// rowValues puts it in front itself.
const char* const valueNames[] = {"nome", "indirizzo", "cap",           "citta",      "prov",  "nazione", "telefono",
                                  "fax",  "cellulare", "codicefiscale", "partitaiva", "email", "web"};

// The folder of a fresh target database, on the working folder's disk.
class TargetFolder {
public:
    // folder_ is built before this body runs, so path() is valid here. The connection closes when
    // the constructor ends, and each benchmark then opens its own.
    TargetFolder()
    {
        const Database db = openDatabase(path() / "dati.sqlite", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_exec(db.get(), schema, nullptr, nullptr, nullptr);
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    DiskFolder folder_;
};

// The code must stay the first binding, because both benchmarks take values.front() for the
// lookup. Number 7 gives codice "C7" and the same filler text for the other 13 values.
std::vector<db::Binding> rowValues(std::int64_t number)
{
    std::vector<db::Binding> values{{"codice", "C" + std::to_string(number)}};
    for (const char* name : valueNames)
        values.push_back({name, std::string("Via Roma, 12 - Città di prova")});
    return values;
}

void driverImport(benchmark::State& state)
{
    // Declared before the connection, so it is destroyed after it and the folder is removed only
    // once the database is closed.
    TargetFolder folder;
    vcl::TStrings params;
    params.Add("PATH=" + folder.path().string());
    auto connection = db::openConnection("STANDARD", params, false);
    // Codes count up from C1 in a new database, so the check finds nothing and the insert runs in
    // each iteration.
    std::int64_t number = 0;
    for (auto _ : state) {
        const auto values = rowValues(++number);
        auto existing = connection->select(lookup, {values.front()});
        if (!existing->fetch())
            connection->execute(insert, values);
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall-clock time is used because waiting for the disk to sync a commit takes hardly any processor
// time.
BENCHMARK(driverImport)->Name("Driver/existence check + insert")->UseRealTime();

// The same rows through plain SQLite with the given settings, statements prepared once.
void plainImport(benchmark::State& state, const char* pragmas)
{
    TargetFolder folder;
    // There is no create flag: the file and its table must already have been made by TargetFolder.
    const Database db = openDatabase(folder.path() / "dati.sqlite", SQLITE_OPEN_READWRITE);
    sqlite3_exec(db.get(), pragmas, nullptr, nullptr, nullptr);
    // Both statements are declared after db, so they are finalized first; sqlite3_close refuses to
    // close a connection that still has statements.
    const PreparedStatement check = prepare(db.get(), lookup);
    const PreparedStatement add = prepare(db.get(), insert);
    std::int64_t number = 0;
    for (auto _ : state) {
        const auto values = rowValues(++number);
        const std::string& code = std::get<std::string>(values.front().value);
        // SQLITE_STATIC makes no copy, which holds because code refers into values and values
        // outlives the step and reset below. Index 1 is the lookup's only parameter.
        sqlite3_bind_text(check.get(), 1, code.c_str(), -1, SQLITE_STATIC);
        const bool found = sqlite3_step(check.get()) == SQLITE_ROW;
        // Resetting ends the read, so its lock on the database is released before the insert needs
        // to write.
        sqlite3_reset(check.get());
        if (!found) {
            for (const auto& value : values) {
                const std::string& text = std::get<std::string>(value.value);
                // SQLite's parameter names include the colon, so it is put back here: ":codice" is
                // index 1 and ":nome" index 2.
                const int index = sqlite3_bind_parameter_index(add.get(), (":" + value.name).c_str());
                sqlite3_bind_text(add.get(), index, text.c_str(), -1, SQLITE_TRANSIENT);
            }
            // No transaction is opened around this, so SQLite commits each insert by itself, and
            // that commit is the cost being compared.
            if (sqlite3_step(add.get()) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(db.get()));
            // Without a reset, binding the next row's values to this statement would fail.
            sqlite3_reset(add.get());
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(plainImport, rollbackFull, "pragma synchronous=FULL")
    ->Name("Plain/rollback journal, FULL (the file's own)")
    ->UseRealTime();
// PERSIST leaves the journal file in place between commits instead of deleting it, and NORMAL
// syncs less often than FULL.
BENCHMARK_CAPTURE(plainImport, persistNormal, "pragma journal_mode=PERSIST; pragma synchronous=NORMAL")
    ->Name("Plain/rollback journal kept, NORMAL")
    ->UseRealTime();
BENCHMARK_CAPTURE(plainImport, walFull, "pragma journal_mode=WAL; pragma synchronous=FULL")
    ->Name("Plain/write-ahead log, FULL")
    ->UseRealTime();
BENCHMARK_CAPTURE(plainImport, walNormal, "pragma journal_mode=WAL; pragma synchronous=NORMAL")
    ->Name("Plain/write-ahead log, NORMAL (the driver's; a power cut may undo the last commits)")
    ->UseRealTime();

} // namespace
