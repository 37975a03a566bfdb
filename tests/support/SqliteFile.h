#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace testsupport {

// Direct access to a SQLite file beside the engine under test: to set up a target database
// and to look at what an import left in it.
class SqliteFile {
public:
    // Opens the file, creating it when missing.
    explicit SqliteFile(const std::filesystem::path& file);

    // Runs statements separated by ';'.
    void execute(const std::string& script);

    // Every row of the selection, each value as SQLite's text of it ("NULL" for a null),
    // so that typeof() and numbers can be compared as written: "real", "20.0".
    std::vector<std::vector<std::string>> rows(const std::string& selection);

    // The first value of the selection's first row, as rows() gives it; empty when there is no row.
    std::string value(const std::string& selection);

private:
    struct Close {
        void operator()(sqlite3* handle) const;
    };
    std::unique_ptr<sqlite3, Close> handle_;
};

} // namespace testsupport
