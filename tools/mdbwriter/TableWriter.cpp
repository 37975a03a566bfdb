/*
 * Writes a user table's rows to data pages and returns what its definition needs later. For each
 * row, RowConverter checks the values against the column types and turns them into cells,
 * encodeRow joins the cells into one stored row, and the page writer takes that row once its size
 * is checked. Errors gain context on the way up: the converter adds the column, writeTable the
 * table and row. The definition's pages are reserved first but not filled here.
 */
#include "tools/mdbwriter/TableWriter.h"

#include "tools/mdbwriter/DataPages.h"
#include "tools/mdbwriter/LongValueWriter.h"
#include "tools/mdbwriter/RowEncoder.h"
#include "tools/mdbwriter/TableDefinition.h"
#include "tools/mdbwriter/TextEncoder.h"
#include "tools/mdbwriter/UsageMap.h"

#include <fmt/format.h>

namespace mdbwriter::detail {
namespace {

// Access compresses memos of up to this many characters only.
constexpr std::size_t maxCompressedMemoCharacters = 1024;

ColumnSpec specOf(const JetFormat& format, const Column& column, bool compressText)
{
    const bool compressed = format.isJet4() && compressText;
    switch (column.type) {
    case ColumnType::Text:
        // The length is in bytes: a Text column of size 50 gets 100 in Jet 4 and 50 in Jet 3.
        return {column.name, JetType::Text, static_cast<std::uint16_t>(column.size * (format.isJet4() ? 2 : 1)), columnUpdatable, compressed};
    case ColumnType::Memo:
        return {column.name, JetType::Memo, 0, columnUpdatable, compressed};
    case ColumnType::Long:
        return {column.name, JetType::Long, 4, columnUpdatable};
    case ColumnType::Double:
        return {column.name, JetType::Double, 8, columnUpdatable};
    case ColumnType::Boolean:
        return {column.name, JetType::Boolean, 1, columnUpdatable};
    }
    throw Error("Unknown column type");
}

const char* typeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Text:
        return "Text";
    case ColumnType::Memo:
        return "Memo";
    case ColumnType::Long:
        return "Long";
    case ColumnType::Double:
        return "Double";
    case ColumnType::Boolean:
        return "Boolean";
    }
    return "?";
}

// Turns a table's values into cells, one row at a time, reusing its buffers.
class RowConverter {
public:
    RowConverter(PageFile& file, const Table& table, bool compressText)
        : format_(file.format()), table_(table), compressText_(compressText), text_(format_), longValues_(file),
          buffers_(table.columns.size()), cells_(table.columns.size())
    {
    }

    // Expects one value per column, which writeTable checks beforehand. The cells point into
    // buffers_, so the result holds good only until the next call.
    std::span<const Cell> convert(const std::vector<Value>& values)
    {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const auto& column = table_.columns[i];
            try {
                cells_[i] = convert(column, values[i], buffers_[i]);
            } catch (const Error& error) {
                throw Error(fmt::format("column \"{}\": {}", column.name, error.what()));
            }
        }
        return cells_;
    }

private:
    Cell convert(const Column& column, const Value& value, Bytes& buffer)
    {
        if (!value) {
            // A Yes/No column's null bit is its value, so a null could not be told from false.
            if (column.type == ColumnType::Boolean)
                throw Error("a Boolean (Yes/No) value cannot be null");
            return {};
        }
        buffer.clear();
        switch (column.type) {
        case ColumnType::Text: {
            // The size check counts characters, so compressed and plain texts are measured alike.
            // SIZE_MAX means that, unlike a memo, a Text value may be compressed at any length.
            const auto characters = encodeText(expect<std::string>(column, *value), buffer, SIZE_MAX);
            if (characters > static_cast<std::size_t>(column.size))
                throw Error(fmt::format("the text has {} characters, more than the column's size of {}", characters, column.size));
            return {true, buffer};
        }
        case ColumnType::Memo:
            // The encoded text goes to memo_, which encodeText clears first; the row itself takes
            // only what store puts into buffer.
            encodeText(expect<std::string>(column, *value), memo_, maxCompressedMemoCharacters);
            longValues_.store(memo_, buffer);
            return {true, buffer};
        case ColumnType::Long:
            append32(buffer, static_cast<std::uint32_t>(expect<std::int32_t>(column, *value)));
            return {true, buffer};
        case ColumnType::Double:
            // Integers are accepted as well, since a double holds every 32-bit integer exactly.
            // The reverse is refused: a Long column takes no double.
            if (const auto* whole = std::get_if<std::int32_t>(&*value))
                appendDouble(buffer, *whole);
            else
                appendDouble(buffer, expect<double>(column, *value));
            return {true, buffer};
        case ColumnType::Boolean:
            return {expect<bool>(column, *value), {}};
        }
        return {};
    }

    // TextError does not derive from Error, so it is translated here; otherwise it would pass by
    // the handlers that add the column and the row.
    std::size_t encodeText(const std::string& utf8, Bytes& out, std::size_t maxCompressedCharacters)
    {
        out.clear();
        try {
            return text_.encode(utf8, compressText_, out, maxCompressedCharacters);
        } catch (const TextError& error) {
            throw Error(error.describe(format_));
        }
    }

    template <typename T>
    static const T& expect(const Column& column, const std::variant<std::string, std::int32_t, double, bool>& value)
    {
        if (const auto* held = std::get_if<T>(&value))
            return *held;
        // Indexed by value.index(), so the order must match the variant's alternatives: 2.5 given
        // to a Long column is reported as "a Long column cannot hold a double".
        static constexpr const char* kinds[] = {"a string", "an integer", "a double", "a boolean"};
        throw Error(fmt::format("a {} column cannot hold {}", typeName(column.type), kinds[value.index()]));
    }

    // Has to stay declared before text_, which is built from it: members are initialised in
    // declaration order.
    const JetFormat& format_;
    const Table& table_;
    bool compressText_;
    TextEncoder text_;
    LongValueWriter longValues_;
    // One buffer per column, because encodeRow reads the bytes of all the row's cells together.
    std::vector<Bytes> buffers_;
    std::vector<Cell> cells_;
    Bytes memo_;
};

// Rows are counted from 1 in messages, so index 0 is reported as row 1.
std::string rowContext(const Table& table, std::size_t row) { return fmt::format("Table \"{}\", row {}", table.name, row + 1); }

} // namespace

WrittenTable writeTable(PageFile& file, const Table& table, bool compressText)
{
    const auto& format = file.format();
    std::vector<ColumnSpec> specs;
    for (const auto& column : table.columns)
        specs.push_back(specOf(format, column, compressText));
    TableLayout layout(std::move(specs), false);
    // The definition is built here only for its size, which the empty contents do not change. Its
    // pages are reserved before any row is written because the data page writer needs the
    // definition's page number as owner.
    const auto definitionPages = tableDefinitionPageCount(format, buildTableDefinition(format, layout, {}).size());
    const auto definitionPage = file.allocate(definitionPages);

    DataPageWriter pages(file, ownedByTable(definitionPage));
    RowConverter converter(file, table, compressText);
    Bytes row;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const auto& values = table.rows[i];
        if (values.size() != table.columns.size())
            throw Error(fmt::format("{} has {} values for {} columns", rowContext(table, i), values.size(), table.columns.size()));
        try {
            encodeRow(format, layout, converter.convert(values), row);
        } catch (const Error& error) {
            throw Error(fmt::format("{}, {}", rowContext(table, i), error.what()));
        }
        if (row.size() > format.maxRowSize)
            throw Error(fmt::format("{} takes {} bytes, more than the {} bytes a {} row holds; store long text in Memo columns",
                                    rowContext(table, i), row.size(), format.maxRowSize, format.name));
        pages.add(row);
    }
    // The map of owned pages is made last, when the list of data pages is complete. A table
    // without rows still gets its definition pages and a row count of 0.
    return {std::move(layout), definitionPage, static_cast<std::uint32_t>(table.rows.size()), ownedPagesMap(file, pages.pages())};
}

} // namespace mdbwriter::detail
