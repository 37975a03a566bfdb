/*
 * Works out in one pass where each column sits in a stored row: fixed columns get consecutive
 * offsets according to their sizes, the others consecutive places in the offset table.
 */
#include "tools/mdbwriter/TableLayout.h"

namespace mdbwriter::detail {
namespace {

bool isFixed(JetType type)
{
    switch (type) {
    case JetType::Boolean:
    case JetType::Integer:
    case JetType::Long:
    case JetType::Double:
    case JetType::DateTime:
        return true;
    case JetType::Binary:
    case JetType::Text:
    case JetType::Ole:
    case JetType::Memo:
        return false;
    }
    return false;
}

// Bytes a fixed column takes in the row; Yes/No takes none, its value being its null bit.
std::size_t fixedSize(JetType type)
{
    switch (type) {
    case JetType::Integer:
        return 2;
    case JetType::Long:
        return 4;
    case JetType::Double:
    case JetType::DateTime:
        return 8;
    default:
        return 0;
    }
}

} // namespace

TableLayout::TableLayout(std::vector<ColumnSpec> columns, bool system) : system_(system)
{
    columns_.reserve(columns.size());
    for (auto& spec : columns) {
        // variableCount_ is read before it is raised, so a variable column gets its own index.
        // Long, Text, Double, Memo give fixed offsets 0 and 4 for the Long and the Double,
        // variable indexes 0, 0, 1, 1, a fixed area of 12 bytes and a variable count of 2.
        ColumnLayout column{std::move(spec), static_cast<std::uint16_t>(columns_.size()), false, 0, variableCount_};
        column.fixed = isFixed(column.spec.type);
        if (column.fixed) {
            column.fixedOffset = static_cast<std::uint16_t>(fixedAreaSize_);
            fixedAreaSize_ += fixedSize(column.spec.type);
        } else {
            ++variableCount_;
        }
        columns_.push_back(std::move(column));
    }
}

} // namespace mdbwriter::detail
