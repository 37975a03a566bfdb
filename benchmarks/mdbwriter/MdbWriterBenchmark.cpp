// Writing a registry of 200,000 customers (14 text columns) in each format; the goal is a few seconds.

#include "tests/mdbwriter/Anagrafica.h"
#include "tools/mdbwriter/MdbWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// The table is built on the first call and then shared, so the benchmarks in this process pay for
// it once.
const mdbwriter::Table& customers()
{
    static const auto table = mdbwriter::test::anagraficaTable("Anagrafica Clienti", 200000);
    return table;
}

void writeCustomers(benchmark::State& state, mdbwriter::Format format, bool compressText)
{
    // Built before the loop, so that preparing it stays out of the measured time.
    const mdbwriter::Database database{format, "", compressText, {customers()}};
    // The process id in the name keeps two runs at the same time from writing to one file.
    const auto file = std::filesystem::temp_directory_path() / ("mdbwriter-benchmark-" + std::to_string(getpid()) + ".mdb");
    for (auto _ : state)
        mdbwriter::write(database, file);
    // kIsRate divides the total by the measured time: 3 iterations of 200,000 rows in 6 seconds
    // report 100,000 rows/s.
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.iterations() * customers().rows.size()), benchmark::Counter::kIsRate);
    // The size has to be read before the file is removed below.
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / (1024 * 1024);
    std::filesystem::remove(file);
}

BENCHMARK_CAPTURE(writeCustomers, Jet4Compressed, mdbwriter::Format::Jet4, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeCustomers, Jet4Uncompressed, mdbwriter::Format::Jet4, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeCustomers, Jet3, mdbwriter::Format::Jet3, true)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
