#pragma once

#include <optional>
#include <string>

namespace db::access {

// A selection the driver can run: every column of one table, in the order of one column.
struct SourceSelection {
    std::string table;
    std::optional<std::string> orderBy;
};

// Parses "select * from [Table Name] order by column", with or without the "order by"
// part: keywords in any letter case, names with blanks in brackets, the column bare or
// bracketed, a closing ";" allowed. EDBEngineError naming the statement otherwise.
SourceSelection parseSourceSelection(const std::string& statement);

} // namespace db::access
