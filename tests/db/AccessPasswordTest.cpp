// The database password of Access files made by the project's writer, in each format.
#include "AccessFixtures.h"
#include "AccessSource.h"
#include "ErrorText.h"

#include "tests/support/TempFolder.h"

#include "db/DatabaseError.h"

#include <gtest/gtest.h>

using dbtest::SourceFormat;

namespace {

class AccessPassword : public ::testing::TestWithParam<SourceFormat> {
protected:
    // The counter goes up before it is used, so the cases of one test get "PBriv3 1.mdb", "PBriv3
    // 2.mdb" and so on, and no case opens a file left by an earlier one.
    std::filesystem::path write(const std::string& password)
    {
        const mdbwriter::Table table{"Anagrafica Clienti", {{"Codice"}}, {{std::string("C1")}}};
        return dbtest::writeSource(folder_.path(), dbtest::sourceDatabase(GetParam(), {table}, password),
                                   "PBriv3 " + std::to_string(++written_) + ".mdb");
    }

    testsupport::TempFolder folder_;
    int written_ = 0;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Formats, AccessPassword, ::testing::ValuesIn(dbtest::sourceFormats),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(AccessPassword, OpensOnlyWithTheFilesOwnPassword)
{
    struct Case {
        const char* stored;
        const char* given;
        bool opens;
    };
    // Wrong passwords differ from the stored one by little: letter case, an accent, a missing last
    // character or a space at the end. The pair of twenty and nineteen digits shows that a long
    // password counts to its last character.
    const Case cases[] = {
        {"Segreto", "Segreto", true},
        {"Segreto", "segreto", false},
        {"Segreto", "SEGRETO", false},
        {"Segreto", "", false},
        {"Segreto", "Segret", false},
        {"Segreto", "Segreto ", false},
        {"Pàss€", "Pàss€", true},
        {"Pàss€", "Pass€", false},
        {"Pàss€", "PÀSS€", false},
        {"12345678901234567890", "12345678901234567890", true},
        {"12345678901234567890", "1234567890123456789", false},
        // Without a password the file opens whatever the setting holds.
        {"", "", true},
        {"", "Segreto", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored '") + c.stored + "', given '" + c.given + "'");
        const auto file = write(c.stored);
        // A password that fits must also let a table be selected. A wrong one has to fail in
        // openAccess itself, as no statement follows there.
        if (c.opens) {
            EXPECT_NO_THROW(dbtest::openAccess(file, c.given)->select("select * from [Anagrafica Clienti]", {}));
        } else {
            // The text names the file and neither password.
            EXPECT_EQ(dbtest::errorText<db::EDBEngineError>([&] { dbtest::openAccess(file, c.given); }),
                      "Password not valid for database " + file.string());
        }
    }
}
