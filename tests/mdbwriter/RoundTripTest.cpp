// Writes each database case and reads it back through three readers: libmdb's C API, mdbtools'
// programs and the JavaScript mdb-reader. Each must return exactly what was written.

#include "tests/mdbwriter/Cases.h"
#include "tests/mdbwriter/ExternalReaders.h"
#include "tests/mdbwriter/LibmdbFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace mdbwriter::test {
namespace {

// Every test gets its own fixture, so each reader works on a freshly written file. The database
// stays in memory as the source of the expected dump.
class RoundTrip : public ::testing::TestWithParam<DatabaseCase> {
protected:
    void SetUp() override
    {
        database_ = GetParam().make();
        // If the writer throws here, GoogleTest reports a failure and skips the test body.
        write(database_, file());
    }
    std::filesystem::path file() const { return directory_.path() / "PBriv3.mdb"; }

    testsupport::TempFolder directory_;
    Database database_;
};

TEST_P(RoundTrip, LibmdbReadsWhatWasWritten)
{
    // The local variable hides the fixture's method of the same name, hence this->.
    const LibmdbFile file(this->file());
    expectSameDump(expectedDump(database_, LibmdbFile::conventions(database_.format)), file.dump(), "libmdb");
    // Tests whether the case names a map type at all, so an expected type of 0 is checked too.
    if (GetParam().firstTableMapType) {
        EXPECT_EQ(*GetParam().firstTableMapType, file.usageMap(database_.tables.front().name).front());
    }
}

TEST_P(RoundTrip, MdbToolsReadWhatWasWritten)
{
    expectSameDump(expectedDump(database_, mdbToolsConventions()), readWithMdbTools(file()), "mdbtools");
}

TEST_P(RoundTrip, MdbReaderReadsWhatWasWritten)
{
    if (!mdbReaderInstalled()) {
        const char* ci = std::getenv("CI");
        // Only the exact value "true" turns a missing reader into a failure; otherwise the test is
        // skipped.
        if (ci && std::string_view(ci) == "true") {
            FAIL() << "mdb-reader is not installed in " << MDB_READER_DIR;
        }
        GTEST_SKIP() << "mdb-reader is not installed in " << MDB_READER_DIR;
    }
    expectSameDump(expectedDump(database_, mdbReaderConventions(database_.format)), readWithMdbReader(file()), "mdb-reader");
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundTrip, ::testing::ValuesIn(databaseCases()), [](const auto& info) { return info.param.name; });

} // namespace
} // namespace mdbwriter::test
