// What reading a large source table costs: the selection "select * from [Anagrafica Clienti]
// order by codice" over 200,000 rows of fourteen text columns, read whole, sorted and walked,
// in each format. The memory that reading takes at its peak is reported beside the time.
#include "DiskFolder.h"

#include "db/Driver.h"
#include "tools/mdbwriter/MdbWriter.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

constexpr int rowCount = 200000;

const char* const columnNames[] = {"Codice",         "Denominazione", "Indirizzo",        "Cap",
                                   "Città",          "Stato",         "Provincia",        "Telefono 1",
                                   "Telefax",        "Cellulare",     "Indirizzo E-Mail", "Indirizzo sito web",
                                   "Codice fiscale", "Partita iva"};

mdbwriter::Table customers()
{
    mdbwriter::Table table{"Anagrafica Clienti", {}, {}};
    for (const char* name : columnNames)
        table.columns.push_back({name, mdbwriter::ColumnType::Text, 60});
    table.rows.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i) {
        // Codes in a scrambled order, so that the sort has work to do.
        const std::string number = std::to_string((i * 7919L) % rowCount);
        table.rows.push_back({"C" + number, "Rossi & Figli S.r.l. " + number, "Via Garibaldi " + number, "47121",
                              std::string("Forlì"), std::string("Italia"), std::string("FC"), "0543 " + number,
                              "0543 9" + number, "333 " + number, "info" + number + "@rossi.it",
                              "www.rossi" + number + ".it", "RSSMRA80A01D704" + number.substr(0, 1),
                              "0123456" + number});
    }
    return table;
}

// The source file of that format, written once into a folder on the working folder's disk.
const std::filesystem::path& sourceFile(mdbwriter::Format format)
{
    static std::map<mdbwriter::Format, std::filesystem::path> files;
    static const DiskFolder folder;
    auto& file = files[format];
    if (file.empty()) {
        file = folder.path() / (format == mdbwriter::Format::Jet3 ? "jet3.mdb" : "jet4.mdb");
        mdbwriter::write({format, "", true, {customers()}}, file);
    }
    return file;
}

// The process's peak resident memory since the last reset, in MiB (Linux).
double peakMiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// Starts the peak over from what the process holds now, without the writer's rows.
void resetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

void readSource(benchmark::State& state, mdbwriter::Format format)
{
    vcl::TStrings params;
    params.Add("DATABASE NAME=" + sourceFile(format).string());
    params.Add("PASSWORD=");
    std::size_t bytes = 0;
    const double before = (resetPeak(), peakMiB());
    for (auto _ : state) {
        auto connection = db::openConnection("MSACCESS", params, true);
        auto cursor = connection->select("select * from [Anagrafica Clienti] order by codice", {});
        while (cursor->fetch()) {
            for (std::size_t column = 0; column < std::size(columnNames); ++column)
                bytes += cursor->text(column).size();
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["peak MiB while reading"] = peakMiB() - before;
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK_CAPTURE(readSource, jet3, mdbwriter::Format::Jet3)
    ->Name("Access/200,000 rows x 14 columns, Jet 3")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(readSource, jet4, mdbwriter::Format::Jet4)
    ->Name("Access/200,000 rows x 14 columns, Jet 4")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
