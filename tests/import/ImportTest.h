#pragma once

#include "tests/support/ImportComponents.h"
#include "tests/support/SourceFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Rows = std::vector<std::vector<std::string>>;

using testsupport::formatName;

// Runs work, which must fail with an Error of exactly that message.
template <typename Error>
void expectFailure(const std::function<void()>& work, const std::string& message)
{
    try {
        work();
        ADD_FAILURE() << "no failure, expected: " << message;
    } catch (const Error& error) {
        EXPECT_EQ(error.what(), message);
    }
}

// A source file "PBriv3.mdb" and a target folder "Dati" in a temporary folder, with the
// window's components set up on them.
class ImportTest : public ::testing::Test {
protected:
    // extraSql runs on the new target database after the schema: rows, triggers.
    void prepare(std::vector<mdbwriter::Table> sourceTables, const std::string& extraSql = {},
                 mdbwriter::Format format = mdbwriter::Format::Jet4);

    testsupport::ImportComponents& components() { return *components_; }

    // Read straight from the target file, beside the engine under test.
    Rows targetRows(const std::string& selection) const;
    void changeTarget(const std::string& script) const;

    // The source selection's rows as the engine returns them, in its order: the order an import
    // walks them in.
    Rows sourceRows(const std::string& selection, const std::vector<std::string>& columns);

private:
    testsupport::TempFolder folder_;
    int settings_ = 0;
    std::filesystem::path dataFolder_;
    std::unique_ptr<testsupport::ImportComponents> components_;
};
