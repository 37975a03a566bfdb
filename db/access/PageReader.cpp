/*
 * Fetches pages and rows through libmdb, checking the offsets found in a page before using them.
 * row resolves its pointer through page, and both return a copy, or none when something does not
 * add up, leaving the error message to the caller.
 */
#include "db/access/PageReader.h"

namespace db::access {

namespace {

constexpr std::uint8_t dataPageType = 0x01;
constexpr std::uint16_t offsetMask = 0x1FFF; // the flags of deleted and moved rows lie above

} // namespace

// Little-endian, with no bounds check: offset + 1 must lie inside the bytes.
std::uint16_t read16(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::uint32_t read32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(read16(bytes, offset)) | static_cast<std::uint32_t>(read16(bytes, offset + 2))
                                                                   << 16;
}

std::optional<std::vector<std::uint8_t>> PageReader::page(std::uint32_t number) const
{
    if (number == 0 || number >= pageCount_)
        return std::nullopt;
    if (mdb_read_alt_pg(&mdb_, number) != mdb_.fmt->pg_size)
        return std::nullopt;
    // A copy, because the next read reuses libmdb's alternate buffer.
    return std::vector<std::uint8_t>(mdb_.alt_pg_buf, mdb_.alt_pg_buf + pageSize());
}

std::optional<std::vector<std::uint8_t>> PageReader::row(std::uint32_t pointer) const
{
    // The upper 24 bits are the page, the low 8 the row: 0x0502 is row 2 of page 5.
    const auto bytes = page(pointer >> 8);
    if (!bytes || (*bytes)[0] != dataPageType)
        return std::nullopt;
    const std::size_t rowCountOffset = mdb_.fmt->row_count_offset;
    const std::size_t rowNumber = pointer & 0xFF;
    const std::size_t rowCount = read16(*bytes, rowCountOffset);
    const std::size_t offsetsEnd = rowCountOffset + 2 + 2 * rowCount;
    // Tested before the entries are read, so that they lie inside the page.
    if (rowNumber >= rowCount || offsetsEnd > pageSize())
        return std::nullopt;
    const std::size_t start = read16(*bytes, rowCountOffset + 2 + 2 * rowNumber) & offsetMask;
    // Rows fill the page from its end: each one ends where the one before it starts.
    const std::size_t end = rowNumber == 0 ? pageSize() : read16(*bytes, rowCountOffset + 2 * rowNumber) & offsetMask;
    // With entries 4000 and 3900, row 1 is bytes 3900 to 3999; a start equal to the end gives an
    // empty row, not none.
    if (start < offsetsEnd || start > end || end > pageSize())
        return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin() + static_cast<std::ptrdiff_t>(start),
                                     bytes->begin() + static_cast<std::ptrdiff_t>(end));
}

} // namespace db::access
