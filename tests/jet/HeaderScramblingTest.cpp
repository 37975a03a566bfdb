// The header's keystream as other Access readers know it, and where it ends in each version.
#include "jet/HeaderScrambling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes slice(const Bytes& page, std::size_t offset, std::size_t length)
{
    return {page.begin() + static_cast<std::ptrdiff_t>(offset),
            page.begin() + static_cast<std::ptrdiff_t>(offset + length)};
}

TEST(HeaderScrambling, LaysTheFixedKeystreamOverItsVersionsPart)
{
    struct Case {
        jet::Version version;
        const char* name;
        Bytes endOfPart; // bytes 0x94 to 0x97 of a zeroed page, as Access-made files hold them
    };
    const Case cases[] = {
        {jet::Version::Jet3, "Jet3", {0xE9, 0x2D, 0x00, 0x00}},
        {jet::Version::Jet4, "Jet4", {0xE9, 0x2D, 0x62, 0xD4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes page(2048, 0);
        jet::toggleHeaderScrambling(page, c.version);

        EXPECT_EQ(slice(page, 0, 0x18), Bytes(0x18, 0)) << "the signature and version stay readable";
        // Jackcess keeps the keystream as its header mask, which begins so.
        EXPECT_EQ(slice(page, 0x18, 8), (Bytes{0xB5, 0x6F, 0x03, 0x62, 0x61, 0x08, 0xC2, 0x55}));
        // Over the Access 97 password: the XOR key that tools for those passwords publish.
        EXPECT_EQ(slice(page, 0x42, 13),
                  (Bytes{0x86, 0xFB, 0xEC, 0x37, 0x5D, 0x44, 0x9C, 0xFA, 0xC6, 0x5E, 0x28, 0xE6, 0x13}));
        EXPECT_EQ(slice(page, 0x94, 4), c.endOfPart);
        EXPECT_EQ(slice(page, 0x98, page.size() - 0x98), Bytes(page.size() - 0x98, 0));

        jet::toggleHeaderScrambling(page, c.version);
        EXPECT_EQ(page, Bytes(2048, 0)) << "the same call unscrambles";

        Bytes tooShort(0x18 + 125, 0);
        EXPECT_THROW(jet::toggleHeaderScrambling(tooShort, c.version), std::invalid_argument);
    }
}

} // namespace
