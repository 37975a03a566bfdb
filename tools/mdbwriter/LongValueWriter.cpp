#include "tools/mdbwriter/LongValueWriter.h"

#include <fmt/format.h>

namespace mdbwriter::detail {
namespace {

// Jackcess keeps values of up to 64 bytes in the row, which leaves room for the row's other columns.
constexpr std::size_t maxInlineSize = 64;
constexpr std::size_t maxLength = 0xFFFFFF; // the header's length has 24 bits
constexpr std::uint8_t inlineValue = 0x80;
constexpr std::uint8_t singleRowValue = 0x40;
constexpr std::uint8_t chainedValue = 0x00;

void appendHeader(Bytes& cell, std::size_t length, std::uint8_t kind, std::uint32_t firstRow)
{
    append32(cell, static_cast<std::uint32_t>(length) | static_cast<std::uint32_t>(kind) << 24);
    append32(cell, firstRow);
    append32(cell, 0);
}

} // namespace

void LongValueWriter::store(std::span<const std::uint8_t> value, Bytes& cell)
{
    cell.clear();
    if (value.size() > maxLength)
        throw Error(fmt::format("a memo of {} bytes is longer than the {} bytes a long value holds", value.size(), maxLength));

    if (value.size() <= maxInlineSize) {
        appendHeader(cell, value.size(), inlineValue, 0);
        appendBytes(cell, value);
        return;
    }
    const auto rowLimit = file_.format().maxPageRowSize();
    if (value.size() <= rowLimit) {
        appendHeader(cell, value.size(), singleRowValue, pages_.add(value));
        return;
    }

    // Each row of a chain starts with the pointer to the next one, so the last piece goes first.
    const auto pieceSize = rowLimit - 4;
    const auto pieces = (value.size() + pieceSize - 1) / pieceSize;
    std::uint32_t next = 0;
    for (auto piece = pieces; piece-- > 0;) {
        const auto from = piece * pieceSize;
        piece_.clear();
        append32(piece_, next);
        appendBytes(piece_, value.subspan(from, std::min(pieceSize, value.size() - from)));
        next = pages_.add(piece_);
    }
    appendHeader(cell, value.size(), chainedValue, next);
}

} // namespace mdbwriter::detail
