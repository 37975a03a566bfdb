// The reader and the writer share this RC4, so they can no longer catch a fault in it for each
// other: it is held to the cipher's published test vectors.
#include "jet/Rc4.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

TEST(Rc4, MatchesThePublishedTestVectors)
{
    struct Case {
        std::string key;
        std::string plain;
        std::vector<std::uint8_t> cipher;
    };
    const Case cases[] = {
        {"Key", "Plaintext", {0xBB, 0xF3, 0x16, 0xE8, 0xD9, 0x40, 0xAF, 0x0A, 0xD3}},
        {"Wiki", "pedia", {0x10, 0x21, 0xBF, 0x04, 0x20}},
        {"Secret",
         "Attack at dawn",
         {0x45, 0xA0, 0x1F, 0x64, 0x5F, 0xC3, 0x5B, 0x38, 0x35, 0x52, 0x54, 0x4B, 0x9B, 0xF5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::vector<std::uint8_t> key = bytesOf(c.key);
        std::vector<std::uint8_t> bytes = bytesOf(c.plain);
        jet::rc4(key, bytes);
        EXPECT_EQ(bytes, c.cipher);
        jet::rc4(key, bytes);
        EXPECT_EQ(bytes, bytesOf(c.plain)) << "the same call unscrambles";
    }
}

} // namespace
