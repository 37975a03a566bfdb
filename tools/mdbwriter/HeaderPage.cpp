/*
 * Fills the two fixed pages at the start of the file, which must already be allocated.
 * writeHeaderPage sets the plain fields, masks the password for Jet 4 and scrambles the page last.
 * writeGlobalUsageMap depends on the current page count, so it belongs after the last allocation.
 */
#include "tools/mdbwriter/HeaderPage.h"

#include "tools/mdbwriter/Bytes.h"
#include "tools/mdbwriter/DataPages.h"
#include "tools/mdbwriter/TextEncoder.h"
#include "tools/mdbwriter/UsageMap.h"

#include "jet/HeaderScrambling.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace mdbwriter::detail {
namespace {

constexpr char signature[] = "Standard Jet DB";
constexpr std::size_t versionOffset = 0x14;
constexpr std::size_t jet3SortOrderOffset = 0x3A;
constexpr std::size_t codePageOffset = 0x3C;
constexpr std::size_t passwordOffset = 0x42;
constexpr std::size_t jet4SortOrderOffset = 0x6E;
constexpr std::size_t creationDateOffset = 0x72;

} // namespace

void writeHeaderPage(PageFile& file, std::string_view password, double created)
{
    const auto& format = file.format();
    auto page = file.page(0);
    page[1] = 0x01;
    // sizeof counts the terminating zero, so 16 bytes fill offsets 4 to 19, right up to the
    // version byte at 0x14.
    std::memcpy(&page[4], signature, sizeof signature);
    page[versionOffset] = format.isJet4() ? 1 : 0;
    put16(&page[codePageOffset], format.codePage);

    Bytes stored;
    TextEncoder(format).encode(password, false, stored);
    std::copy(stored.begin(), stored.end(), &page[passwordOffset]);
    if (format.isJet4()) {
        put16(&page[jet4SortOrderOffset], format.sortOrder);
        putDouble(&page[creationDateOffset], created);
        // The mask is the whole day number, repeated over all 40 bytes of the field, used or not.
        std::array<std::uint8_t, 4> mask{};
        // The time of day is cut off: 36526.75 gives 36526, or the bytes AE 8E 00 00. Going
        // through int32 keeps a negative day number defined, which a direct cast to unsigned would
        // not.
        put32(mask.data(), static_cast<std::uint32_t>(static_cast<std::int32_t>(created)));
        for (std::size_t i = 0; i < 40; ++i)
            page[passwordOffset + i] ^= mask[i % 4];
    } else {
        put16(&page[jet3SortOrderOffset], format.sortOrder);
    }

    // This changes the page in place, so a field written after it would be stored unscrambled.
    jet::toggleHeaderScrambling(page, format.isJet4() ? jet::Version::Jet4 : jet::Version::Jet3);
}

void writeGlobalUsageMap(PageFile& file)
{
    const auto& format = file.format();
    DataPage page(file.page(1), format, ownedByTable(1));
    Bytes map = emptyMap(format);
    // One bit per page, lowest bit first, after the 5 leading bytes: page 10 is bit 2 of byte 6. A
    // file that already reaches past the map's range marks nothing.
    for (auto free = file.pageCount(); free < format.inlineMapPages(); ++free)
        map[5 + free / 8] |= static_cast<std::uint8_t>(1 << free % 8);
    page.add(map);
    page.add(emptyMap(format));
}

} // namespace mdbwriter::detail
