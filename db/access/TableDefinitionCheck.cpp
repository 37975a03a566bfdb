/*
 * Walks a table definition and its usage map and throws at the first thing that does not fit. The
 * chain of definition pages is joined into one block of bytes, the counts and names are measured
 * against that block, and then the pages marked in the map are compared with the page count of the
 * file. The order matters: the pointers to the maps are taken from the joined bytes, so the chain
 * has to be sound first.
 */
#include "db/access/TableDefinitionCheck.h"

#include "db/DatabaseError.h"

#include <set>
#include <vector>

namespace db::access {

namespace {

constexpr std::uint8_t definitionPageType = 0x02;
constexpr std::uint8_t usageBitmapPageType = 0x05;

// Holds the common start of the message, so that a check supplies only the detail. Calling it
// always throws, so the code after a failed test can rely on the test having passed.
class Damage {
public:
    Damage(const PageReader& pages, const std::string& description)
        : start_("Cannot read " + description + " of " + pages.file().string())
    {
    }
    [[noreturn]] void operator()(const std::string& detail) const
    {
        throw EDBEngineError(start_ + ": the file is damaged (" + detail + ")");
    }

private:
    std::string start_;
};

// The definition as libmdb reads it: the first page whole, then each following page of the
// chain from byte 8 on.
std::vector<std::uint8_t> definitionBytes(const PageReader& pages, std::uint32_t first, const Damage& damage)
{
    std::vector<std::uint8_t> bytes;
    std::set<std::uint32_t> seen;
    std::uint32_t number = first;
    do {
        // A page met twice means that the chain would never reach its closing 0: with 7, 9, 7 the
        // second 7 stops it.
        if (!seen.insert(number).second)
            damage("its definition pages form a loop");
        const auto page = pages.page(number);
        if (!page)
            damage("definition page " + std::to_string(number) + " lies outside the file");
        if ((*page)[0] != definitionPageType || (*page)[1] != 0x01)
            damage("page " + std::to_string(number) + " is not a table definition");
        // Leaving out the first 8 bytes of later pages makes offsets run on across pages: with
        // pages of 4096 bytes, byte 8 of the second page lands at offset 4096.
        bytes.insert(bytes.end(), page->begin() + (bytes.empty() ? 0 : 8), page->end());
        number = read32(*page, 4);
    } while (number != 0);
    return bytes;
}

void checkColumnLayout(const std::vector<std::uint8_t>& bytes, const PageReader& pages, const Damage& damage)
{
    const MdbFormatConstants& format = pages.format();
    // The length in front of each name takes one byte in Jet 3 and two in the later formats.
    const std::size_t nameLengthSize = pages.jet3() ? 1 : 2;
    const std::size_t columnCount = read16(bytes, format.tab_num_cols_offset);
    const std::uint32_t realIndexCount = read32(bytes, format.tab_num_ridxs_offset);
    if (columnCount == 0 || columnCount >= MDB_MAX_COLS)
        damage(std::to_string(columnCount) + " columns");

    // The index entries come first, then the column descriptions, then the names.
    const std::uint64_t descriptions =
        format.tab_cols_start_offset + std::uint64_t{realIndexCount} * format.tab_ridx_entry_size;
    // The sums are made in 64 bits, so that a huge index count from a damaged file cannot wrap
    // round to a small position that would pass the test.
    std::uint64_t position = descriptions + std::uint64_t{columnCount} * format.tab_col_entry_size;
    if (position > bytes.size())
        damage("the column descriptions run past the definition");
    // The names lie end to end, so each length is needed to find the next name: in Jet 3, a name
    // of 5 bytes at position 100 moves it on to 106.
    for (std::size_t column = 0; column < columnCount; ++column) {
        // The length must lie inside the bytes before it is read; the name itself is tested once
        // its length is known.
        if (position + nameLengthSize > bytes.size())
            damage("the column names run past the definition");
        const std::size_t length = pages.jet3() ? bytes[position] : read16(bytes, position);
        position += nameLengthSize + length;
        if (position > bytes.size())
            damage("the column names run past the definition");
    }
}

// Every page that a usage map marks must exist. A map is a row: type 0 holds the bitmap
// itself after its first page number, type 1 the numbers of the bitmap pages.
void checkUsageMap(const PageReader& pages, const std::vector<std::uint8_t>& map, const Damage& damage)
{
    // Bits count from the lowest of each byte. With firstPage 100, bit 3 of byte 2 is page 100 +
    // 16 + 3 = 119, which needs a page count of at least 120. Clear bits may reach past the end of
    // the file.
    const auto markedPagesExist = [&](std::uint64_t firstPage, std::span<const std::uint8_t> bitmap) {
        for (std::size_t byte = 0; byte < bitmap.size(); ++byte) {
            for (int bit = 0; bit < 8; ++bit) {
                if ((bitmap[byte] >> bit & 1) && firstPage + byte * 8 + bit >= pages.pageCount())
                    damage("the table has pages beyond the end of the file, which is truncated");
            }
        }
    };
    if (map.empty())
        damage("an empty usage map");
    if (map[0] == 0) {
        // One type byte and four bytes of page number; a map of exactly five bytes marks no page.
        if (map.size() < 5)
            damage("a usage map too short");
        markedPagesExist(read32(map, 1), std::span(map).subspan(5));
    } else if (map[0] == 1) {
        // The first 4 bytes of a bitmap page are no part of the bitmap, so a page of 4096 bytes
        // covers 4092 * 8 = 32736 pages.
        const std::uint64_t pagesPerBitmap = (pages.pageSize() - 4) * 8;
        // A remainder shorter than four bytes is left out: a map of 11 bytes has two entries, at
        // offsets 1 and 5.
        for (std::size_t entry = 0; 1 + 4 * entry + 4 <= map.size(); ++entry) {
            const std::uint32_t bitmapPage = read32(map, 1 + 4 * entry);
            // An entry of 0 names no bitmap page, but it keeps its place in the count: entry 2
            // starts at page 65472 whether or not entry 1 is 0.
            if (bitmapPage == 0)
                continue;
            const auto page = pages.page(bitmapPage);
            if (!page || (*page)[0] != usageBitmapPageType)
                damage("usage bitmap page " + std::to_string(bitmapPage) + " is missing");
            markedPagesExist(entry * pagesPerBitmap, std::span(*page).subspan(4));
        }
    } else {
        damage("a usage map of unknown type " + std::to_string(map[0]));
    }
}

} // namespace

void checkTableDefinition(const PageReader& pages, std::uint32_t definitionPage, const std::string& description)
{
    const Damage damage(pages, description);
    const MdbFormatConstants& format = pages.format();
    const std::vector<std::uint8_t> bytes = definitionBytes(pages, definitionPage, damage);
    checkColumnLayout(bytes, pages, damage);

    const auto owned = pages.row(read32(bytes, format.tab_usage_map_offset));
    if (!owned)
        damage("the map of the table's pages cannot be found");
    // This map only has to be found; its bits are not compared with the page count, as those of
    // the owned map are.
    if (!pages.row(read32(bytes, format.tab_free_map_offset)))
        damage("the map of the table's free space cannot be found");
    checkUsageMap(pages, *owned, damage);
}

} // namespace db::access
