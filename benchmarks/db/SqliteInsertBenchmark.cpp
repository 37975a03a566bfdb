// What one imported row costs the target database: the existence check by code, then the
// insert, each committed on its own. The driver is measured against plain SQLite with
// other journal settings, so that the driver's choice can be checked on any disk.
#include "DiskFolder.h"

#include "db/Driver.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace {

const char* const schema = "create table clienti(id integer primary key, codice text, RagioneSociale text, nome text,"
                           " indirizzo text, cap text, città text, prov text, nazione text, telefono text, fax text,"
                           " cellulare text, codicefiscale text, partitaiva text, email text, web text);"
                           "create index clienti_codice on clienti(codice);";
const char* const lookup = "select codice from clienti where codice = :codice";
const char* const insert = "insert into clienti(codice, RagioneSociale, nome, indirizzo, cap, città, prov, nazione,"
                           " telefono, fax, cellulare, codicefiscale, partitaiva, email, web) values(:codice, :nome,"
                           " :nome, :indirizzo, :cap, :citta, :prov, :nazione, :telefono, :fax, :cellulare,"
                           " :codicefiscale, :partitaiva, :email, :web)";
const char* const valueNames[] = {"nome", "indirizzo", "cap",           "citta",      "prov",  "nazione", "telefono",
                                  "fax",  "cellulare", "codicefiscale", "partitaiva", "email", "web"};

// The folder of a fresh target database, on the working folder's disk.
class TargetFolder {
public:
    TargetFolder()
    {
        sqlite3* db = nullptr;
        sqlite3_open((path() / "dati.sqlite").c_str(), &db);
        sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    DiskFolder folder_;
};

std::vector<db::Binding> rowValues(std::int64_t number)
{
    std::vector<db::Binding> values{{"codice", "C" + std::to_string(number)}};
    for (const char* name : valueNames)
        values.push_back({name, std::string("Via Roma, 12 - Città di prova")});
    return values;
}

void driverImport(benchmark::State& state)
{
    TargetFolder folder;
    vcl::TStrings params;
    params.Add("PATH=" + folder.path().string());
    auto connection = db::openConnection("STANDARD", params, false);
    std::int64_t number = 0;
    for (auto _ : state) {
        const auto values = rowValues(++number);
        auto existing = connection->select(lookup, {values.front()});
        if (!existing->fetch())
            connection->execute(insert, values);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(driverImport)->Name("Driver/existence check + insert")->UseRealTime();

// The same rows through plain SQLite with the given settings, statements prepared once.
void plainImport(benchmark::State& state, const char* pragmas)
{
    TargetFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder.path() / "dati.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, pragmas, nullptr, nullptr, nullptr);
    sqlite3_stmt* check = nullptr;
    sqlite3_stmt* add = nullptr;
    sqlite3_prepare_v2(db, lookup, -1, &check, nullptr);
    sqlite3_prepare_v2(db, insert, -1, &add, nullptr);
    std::int64_t number = 0;
    for (auto _ : state) {
        const auto values = rowValues(++number);
        const std::string& code = std::get<std::string>(values.front().value);
        sqlite3_bind_text(check, 1, code.c_str(), -1, SQLITE_STATIC);
        const bool found = sqlite3_step(check) == SQLITE_ROW;
        sqlite3_reset(check);
        if (!found) {
            for (const auto& value : values) {
                const std::string& text = std::get<std::string>(value.value);
                const int index = sqlite3_bind_parameter_index(add, (":" + value.name).c_str());
                sqlite3_bind_text(add, index, text.c_str(), -1, SQLITE_TRANSIENT);
            }
            if (sqlite3_step(add) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(add);
        }
    }
    sqlite3_finalize(check);
    sqlite3_finalize(add);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(plainImport, rollbackFull, "pragma synchronous=FULL")
    ->Name("Plain/rollback journal, FULL (the file's own)")
    ->UseRealTime();
BENCHMARK_CAPTURE(plainImport, persistNormal, "pragma journal_mode=PERSIST; pragma synchronous=NORMAL")
    ->Name("Plain/rollback journal kept, NORMAL")
    ->UseRealTime();
BENCHMARK_CAPTURE(plainImport, walFull, "pragma journal_mode=WAL; pragma synchronous=FULL")
    ->Name("Plain/write-ahead log, FULL")
    ->UseRealTime();
BENCHMARK_CAPTURE(plainImport, walNormal, "pragma journal_mode=WAL; pragma synchronous=NORMAL")
    ->Name("Plain/write-ahead log, NORMAL (loses commits on power loss)")
    ->UseRealTime();

} // namespace
