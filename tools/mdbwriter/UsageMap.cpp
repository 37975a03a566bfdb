#include "tools/mdbwriter/UsageMap.h"

namespace mdbwriter::detail {
namespace {

constexpr std::uint8_t inlineMap = 0x00;
constexpr std::uint8_t referenceMap = 0x01;
constexpr std::uint8_t bitmapPage = 0x05;
constexpr std::size_t mapHeaderSize = 5; // type, then the first page an inline map covers

void setBit(std::uint8_t* bitmap, std::size_t bit) { bitmap[bit / 8] |= static_cast<std::uint8_t>(1 << bit % 8); }

} // namespace

Bytes emptyMap(const JetFormat& format)
{
    return Bytes(format.usageMapRowSize, 0);
}

Bytes ownedPagesMap(PageFile& file, const std::vector<std::uint32_t>& pages)
{
    const auto& format = file.format();
    Bytes map(format.usageMapRowSize, 0);
    if (pages.empty())
        return map;

    const auto window = format.inlineMapPages();
    if (pages.back() - pages.front() < window) {
        const std::uint32_t start = pages.back() < window ? 0 : pages.front();
        map[0] = inlineMap;
        put32(&map[1], start);
        for (const auto page : pages)
            setBit(&map[mapHeaderSize], page - start);
        return map;
    }

    // Bitmap page k covers the pages from k * span on, wherever the table's pages lie. The slots
    // reach past the largest file of either format (PageFile refuses more pages).
    map[0] = referenceMap;
    const auto span = format.bitmapPagePages();
    const auto slots = (format.usageMapRowSize - 1) / 4;
    std::vector<std::uint32_t> bitmaps(slots, 0);
    for (const auto page : pages) {
        const auto slot = page / span;
        if (bitmaps.at(slot) == 0) {
            bitmaps[slot] = file.allocate();
            auto bitmap = file.page(bitmaps[slot]);
            bitmap[0] = bitmapPage;
            bitmap[1] = 0x01;
            put32(&map[1 + 4 * slot], bitmaps[slot]);
        }
        setBit(&file.page(bitmaps[slot])[4], page % span);
    }
    return map;
}

} // namespace mdbwriter::detail
