/*
 * Runs other programs that read Access files and brings what they print into the common dump. One
 * path starts a Node script around mdb-reader and parses its JSON; the other combines three
 * mdb-tools commands, for the names, the columns and the rows. Both go through run(), which builds
 * a quoted shell command and collects its output. Each reader has its conventions here too, and
 * the expected dump must be made with those of the reader it is compared with.
 */
#include "tests/mdbwriter/ExternalReaders.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace mdbwriter::test {
namespace {

// Within single quotes the shell takes everything literally except the quote itself, which has to
// be closed, escaped and reopened: Sant'Agata becomes 'Sant'\''Agata'. File and table names with
// spaces or accents pass through unchanged.
std::string shellQuoted(const std::string& argument)
{
    std::string quoted = "'";
    for (const auto c : argument)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A separator at the end adds no empty part: "a\nb\n" gives two parts, and an empty text gives
// none. Empty parts between separators are kept.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

CellDump mdbReaderCell(const nlohmann::json& value, const std::string& type)
{
    if (value.is_null())
        return std::nullopt;
    // Doubles arrive as strings. Reading and printing them again gives them the form of the
    // expected dump: "0.35" becomes "0.34999999999999998".
    if (type == "double")
        return exactDouble(std::strtod(value.get<std::string>().c_str(), nullptr));
    if (value.is_boolean())
        return value.get<bool>() ? "1" : "0";
    if (value.is_number_integer())
        return std::to_string(value.get<std::int64_t>());
    // Text and memo end up here; get throws if the value is not a string.
    return value.get<std::string>();
}

// Takes a line such as a tab, [Codice], more tabs and "Text (20)", and gives the name, type and
// size.
ColumnDump mdbToolsColumn(const std::string& line)
{
    const auto open = line.find('[');
    const auto close = line.find(']', open);
    if (open == std::string::npos || close == std::string::npos)
        throw std::runtime_error("mdb-schema printed an unexpected column line: " + line);
    ColumnDump column{line.substr(open + 1, close - open - 1), "", 0};
    // Starts at the first character after the bracket that is not a tab. The types are compared by
    // their beginning, so what follows them, such as a comma, does not matter.
    const auto type = line.substr(line.find_first_not_of('\t', close + 1));
    if (type.starts_with("Text (")) {
        column.type = "text";
        // Skips the six characters of "Text (" and reads digits up to the closing parenthesis.
        column.size = std::atoi(type.c_str() + 6);
    } else if (type.starts_with("Memo/Hyperlink")) {
        column.type = "memo";
    } else if (type.starts_with("Long Integer")) {
        column.type = "long";
    } else if (type.starts_with("Double")) {
        column.type = "double";
    } else if (type.starts_with("Boolean")) {
        column.type = "boolean";
    } else {
        // An unknown type is kept as printed, so the comparison fails and shows it.
        column.type = type;
    }
    return column;
}

// The columns of every table in mdb-schema's Access dialect, by table name.
std::vector<std::pair<std::string, std::vector<ColumnDump>>> mdbToolsSchema(const std::filesystem::path& file)
{
    std::vector<std::pair<std::string, std::vector<ColumnDump>>> tables;
    bool inTable = false;
    for (const auto& line : split(runProgram({"mdb-schema", file.string(), "access"}), '\n')) {
        if (line.starts_with("CREATE TABLE [")) {
            // The opening text is 14 characters long, so the name starts at 14. It runs to the
            // last bracket of the line, which keeps a name with a bracket inside it whole.
            tables.emplace_back(line.substr(14, line.rfind(']') - 14), std::vector<ColumnDump>{});
            inTable = true;
        } else if (line.starts_with(");")) {
            inTable = false;
        } else if (inTable && line.starts_with("\t[")) {
            // Lines that start like a column count only between a CREATE TABLE and its closing
            // line.
            tables.back().second.push_back(mdbToolsColumn(line));
        }
    }
    return tables;
}

ProgramResult run(const std::vector<std::string>& arguments, bool withErrors)
{
    // Every argument is followed by a space, which sets off the redirection and is why the
    // messages below add none before their own words.
    std::string command;
    for (const auto& argument : arguments)
        command += shellQuoted(argument) + ' ';
    if (withErrors)
        command += "2>&1";
    // Closes the pipe if an exception leaves the function during reading.
    struct Closer {
        void operator()(FILE* pipe) const { pclose(pipe); }
    };
    // The command runs in a shell, so a program that does not exist still gives a pipe, and shows
    // up as the shell's exit code 127.
    std::unique_ptr<FILE, Closer> pipe(popen(command.c_str(), "r"));
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    ProgramResult result{0, {}};
    char buffer[65536];
    // Appends by length, so zero bytes in the output are kept.
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        result.output.append(buffer, read);
    // Release takes the pipe from its owner first: it must be closed once only, and by hand,
    // because the exit status comes from this call.
    const auto status = pclose(pipe.release());
    // A program ended by a signal has no exit code, so it throws here even for callers that accept
    // failures.
    if (status == -1 || !WIFEXITED(status))
        throw std::runtime_error(fmt::format("{}did not finish (status {})", command, status));
    result.exitCode = WEXITSTATUS(status);
    return result;
}

} // namespace

ProgramResult runProgramWithErrors(const std::vector<std::string>& arguments)
{
    return run(arguments, true);
}

// For programs that must succeed: a nonzero exit throws. Their error stream is left out of the
// result, so it cannot get mixed up with the data to parse.
std::string runProgram(const std::vector<std::string>& arguments)
{
    auto result = run(arguments, false);
    if (result.exitCode != 0)
        throw std::runtime_error(fmt::format("{} exited with {}", arguments.front(), result.exitCode));
    // The output is a member of a local, which a plain return would copy.
    return std::move(result.output);
}

bool mdbReaderInstalled()
{
    return std::filesystem::exists(std::filesystem::path(MDB_READER_DIR) / "node_modules" / "mdb-reader" / "package.json");
}

DatabaseDump readWithMdbReader(const std::filesystem::path& file)
{
    const auto json = nlohmann::json::parse(runProgram({"node", (std::filesystem::path(MDB_READER_DIR) / "dump-mdb.mjs").string(), file.string()}));
    DatabaseDump dump;
    // No password is reported as null, and becomes the empty string that a database without a
    // password has in its description.
    dump.password = json["password"].is_null() ? "" : json["password"].get<std::string>();
    for (const auto& table : json["tables"]) {
        auto& tableDump = dump.tables.emplace_back();
        tableDump.name = table["name"].get<std::string>();
        for (const auto& column : table["columns"]) {
            const auto type = column["type"].get<std::string>();
            // The size is read for text columns only; the others get 0, as in the expected dump.
            tableDump.columns.push_back({column["name"].get<std::string>(), type, type == "text" ? column["size"].get<int>() : 0});
        }
        for (const auto& row : table["rows"]) {
            auto& cells = tableDump.rows.emplace_back();
            // The column's type decides how a cell is read, so the columns must be in the dump
            // before the rows.
            for (std::size_t c = 0; c < row.size(); ++c)
                cells.push_back(mdbReaderCell(row[c], tableDump.columns[c].type));
        }
    }
    return dump;
}

ReaderConventions mdbReaderConventions(Format format)
{
    // mdb-reader reports a Text column's size in bytes, as stored.
    return {exactDouble, format == Format::Jet4 ? 2 : 1, false, true};
}

DatabaseDump readWithMdbTools(const std::filesystem::path& file)
{
    DatabaseDump dump;
    const auto schema = mdbToolsSchema(file);
    // Prints one name to a line, and this order becomes the order of the tables in the dump.
    const auto names = split(runProgram({"mdb-tables", "-1", file.string()}), '\n');
    for (const auto& name : names) {
        auto& table = dump.tables.emplace_back();
        table.name = name;
        // The schema comes from a separate command, so its columns are joined by name, not by
        // position. A table without a match keeps no columns, and its rows then come out empty.
        for (const auto& [schemaName, columns] : schema)
            if (schemaName == name)
                table.columns = columns;
        // Separators no test text holds; no quoting, so each field is the text as libmdb gives it.
        const auto rows = runProgram({"mdb-export", "-H", "-Q", "-d", "\x1f", "-R", "\x1e", file.string(), name});
        for (const auto& line : split(rows, '\x1e')) {
            auto& cells = table.rows.emplace_back();
            auto fields = split(line, '\x1f');
            // A row of a, b and an empty last field splits into two parts; the missing one is put
            // back so that it counts as a null.
            fields.resize(table.columns.size()); // getline drops a last empty field
            for (const auto& field : fields)
                cells.push_back(field.empty() ? CellDump{} : CellDump{field});
        }
    }
    return dump;
}

ReaderConventions mdbToolsConventions()
{
    // mdb-export prints null and empty text alike, as nothing.
    return {libmdbDouble, 1, true, false};
}

} // namespace mdbwriter::test
