#include "tools/mdbwriter/RowEncoder.h"

#include <algorithm>
#include <fmt/format.h>

namespace mdbwriter::detail {
namespace {

// Jet 3 offsets are single bytes. For each 256-byte boundary the row holds a jump entry: the index
// of the first offset (the end-of-data one included) at or past that boundary. Readers take the
// number of entries from the row's length, (length - 1) / 256, and ignore a last entry that the
// end of the data does not need; this picks the count that satisfies both.
std::size_t jet3JumpCount(std::size_t endOfData, std::size_t lengthWithoutJumps)
{
    const auto needed = endOfData / 256;
    for (const auto count : {needed, needed + 1})
        if ((lengthWithoutJumps + count - 1) / 256 == count)
            return count;
    throw Error(fmt::format("a row of {} bytes cannot be laid out in a Jet 3 file", lengthWithoutJumps));
}

void appendJet3Trailer(const TableLayout& layout, std::span<const std::uint16_t> offsets, std::size_t bitmapSize, Bytes& row)
{
    const auto endOfData = row.size();
    const auto variables = layout.variableCount();
    const auto lengthWithoutJumps = endOfData + 1 + variables + 1 + bitmapSize;
    const auto jumps = jet3JumpCount(endOfData, lengthWithoutJumps);
    const auto needed = endOfData / 256;

    append8(row, static_cast<std::uint8_t>(endOfData));
    for (auto i = variables; i-- > 0;)
        append8(row, static_cast<std::uint8_t>(offsets[i]));
    // Entries from the last boundary down to the first, the spare one (if any) first of all.
    if (jumps > needed)
        append8(row, 0xFF);
    for (auto boundary = needed; boundary-- > 0;) {
        const auto limit = 256 * (boundary + 1);
        std::size_t index = 0;
        while (index < variables && offsets[index] < limit)
            ++index;
        append8(row, static_cast<std::uint8_t>(index));
    }
    append8(row, static_cast<std::uint8_t>(variables));
}

void appendJet4Trailer(const TableLayout& layout, std::span<const std::uint16_t> offsets, Bytes& row)
{
    const auto variables = layout.variableCount();
    append16(row, static_cast<std::uint16_t>(row.size()));
    for (auto i = variables; i-- > 0;)
        append16(row, offsets[i]);
    append16(row, variables);
}

} // namespace

void encodeRow(const JetFormat& format, const TableLayout& layout, std::span<const Cell> cells, Bytes& row)
{
    const auto& columns = layout.columns();
    const auto columnCount = columns.size();
    const std::size_t countSize = format.isJet4() ? 2 : 1;

    row.assign(countSize + layout.fixedAreaSize(), 0);
    if (format.isJet4())
        put16(row.data(), static_cast<std::uint16_t>(columnCount));
    else
        row[0] = static_cast<std::uint8_t>(columnCount);

    std::uint16_t offsets[256];
    for (std::size_t i = 0; i < columnCount; ++i) {
        const auto& column = columns[i];
        const auto& cell = cells[i];
        if (column.fixed) {
            if (cell.present)
                std::copy(cell.bytes.begin(), cell.bytes.end(), row.begin() + static_cast<std::ptrdiff_t>(countSize + column.fixedOffset));
        } else {
            offsets[column.variableIndex] = static_cast<std::uint16_t>(row.size());
            if (cell.present)
                appendBytes(row, cell.bytes);
        }
    }

    const auto bitmapSize = (columnCount + 7) / 8;
    if (layout.variableCount() > 0) {
        if (format.isJet4())
            appendJet4Trailer(layout, offsets, row);
        else
            appendJet3Trailer(layout, offsets, bitmapSize, row);
    }

    const auto bitmap = row.size();
    row.resize(bitmap + bitmapSize, 0);
    for (std::size_t i = 0; i < columnCount; ++i)
        if (cells[i].present)
            row[bitmap + columns[i].number / 8] |= static_cast<std::uint8_t>(1 << columns[i].number % 8);
}

} // namespace mdbwriter::detail
