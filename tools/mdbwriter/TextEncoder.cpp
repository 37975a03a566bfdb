/*
 * Converts UTF-8 to the text bytes of a Jet file and explains why a text cannot be stored. Both
 * encoders decode one code point at a time with nextCodePoint and throw TextError at the first one
 * the format cannot hold. The Jet 3 path writes each byte as it goes, while the Jet 4 path first
 * collects and measures the whole text, then chooses between the plain and the compressed form.
 */
#include "tools/mdbwriter/TextEncoder.h"

#include <array>
#include <fmt/format.h>

namespace mdbwriter::detail {
namespace {

// Decodes one code point at utf8[at] and moves at past it; throws on malformed UTF-8.
char32_t nextCodePoint(std::string_view utf8, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    // The least value that needs this many bytes. It rejects overlong forms: C0 80 has the right
    // bit pattern but decodes to 0, which is below 0x80.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        throw TextError(TextError::Kind::InvalidUtf8, 0);
    }
    if (at + length > utf8.size())
        throw TextError(TextError::Kind::InvalidUtf8, 0);
    // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
    // 0x20AC, the euro sign.
    for (std::size_t i = 1; i < length; ++i) {
        const auto continuation = static_cast<unsigned char>(utf8[at + i]);
        if ((continuation & 0xC0) != 0x80)
            throw TextError(TextError::Kind::InvalidUtf8, 0);
        codePoint = codePoint << 6 | (continuation & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        throw TextError(TextError::Kind::InvalidUtf8, 0);
    at += length;
    return codePoint;
}

// Windows-1252 bytes 0x80-0x9F; 0 marks the five bytes that code page leaves undefined.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Returns the byte for a code point, or -1 if there is none; the int result keeps -1 apart from
// byte 0xFF. Code points outside the table's range map to themselves, the rest by position: U+20AC
// is entry 0 and gives 0x80, U+2122 is entry 25 and gives 0x99.
int windows1252Byte(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (std::size_t i = 0; i < windows1252High.size(); ++i)
        if (windows1252High[i] != 0 && windows1252High[i] == codePoint)
            return static_cast<int>(0x80 + i);
    return -1;
}

// The reverse of nextCodePoint, used to quote the character in a message; it expects a valid code
// point and does not check it.
std::string utf8Of(char32_t codePoint)
{
    std::string text;
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | codePoint >> 6);
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | codePoint >> 12);
        text += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | codePoint >> 18);
        text += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return text;
}

} // namespace

std::string TextError::describe(const JetFormat& format, bool showCharacter) const
{
    const auto character = showCharacter ? fmt::format("the character U+{:04X} \"{}\"", static_cast<std::uint32_t>(codePoint_), utf8Of(codePoint_))
                                         : std::string("a character");
    switch (kind_) {
    case Kind::InvalidUtf8:
        return "the text is not valid UTF-8";
    case Kind::Nul:
        return "the text holds the NUL character, which Access text cannot hold";
    case Kind::OutsideCodePage:
        return fmt::format("{} is not in Windows-1252, the only character set of a {} file", character, format.name);
    case Kind::BeyondUcs2:
        return fmt::format("{} lies beyond U+FFFF, and a {} file holds UCS-2 text only", character, format.name);
    case Kind::LeadingByteOrderMark:
        return "the text begins with U+FEFF, which readers take for the mark of compressed text";
    }
    return "the text cannot be stored";
}

std::size_t TextEncoder::encode(std::string_view utf8, bool compress, Bytes& out, std::size_t maxCompressedCharacters) const
{
    // Jet 3 has no compressed form, so compress and the character limit have no effect there.
    return format_.isJet4() ? encodeUcs2(utf8, compress, out, maxCompressedCharacters) : encodeWindows1252(utf8, out);
}

// Stores one byte per character, so the growth of out is the character count. When it throws, out
// keeps the bytes appended so far.
std::size_t TextEncoder::encodeWindows1252(std::string_view utf8, Bytes& out) const
{
    const auto start = out.size();
    for (std::size_t at = 0; at < utf8.size();) {
        const auto codePoint = nextCodePoint(utf8, at);
        if (codePoint == 0)
            throw TextError(TextError::Kind::Nul, 0);
        const auto byte = windows1252Byte(codePoint);
        if (byte < 0)
            throw TextError(TextError::Kind::OutsideCodePage, codePoint);
        out.push_back(static_cast<std::uint8_t>(byte));
    }
    return out.size() - start;
}

// The first loop checks the text and works out the compressed size, and out is untouched until
// that succeeds. The collected units_ belong to the encoder, so one encoder can serve only one
// call at a time.
std::size_t TextEncoder::encodeUcs2(std::string_view utf8, bool compress, Bytes& out, std::size_t maxCompressedCharacters) const
{
    units_.clear();
    // A unit whose low byte is 0 would read as a mode switch in the compressed form.
    bool compressible = true;
    std::size_t compressedSize = 2; // the FF FE mark
    bool oneByteMode = true;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto codePoint = nextCodePoint(utf8, at);
        if (codePoint == 0)
            throw TextError(TextError::Kind::Nul, 0);
        if (codePoint > 0xFFFF)
            throw TextError(TextError::Kind::BeyondUcs2, codePoint);
        const auto unit = static_cast<char16_t>(codePoint);
        units_.push_back(unit);
        if ((unit & 0xFF) == 0)
            compressible = false;
        const bool fitsOneByte = unit <= 0xFF;
        // Each change between one-byte and two-byte characters costs a zero byte as the switch.
        // The compressed form starts in one-byte mode.
        if (fitsOneByte != oneByteMode) {
            ++compressedSize;
            oneByteMode = fitsOneByte;
        }
        compressedSize += fitsOneByte ? 1 : 2;
    }
    // Stored plainly, U+FEFF would be the bytes FF FE, the same as the compression mark. The test
    // for empty comes first because front() needs an element.
    if (!units_.empty() && units_.front() == 0xFEFF)
        throw TextError(TextError::Kind::LeadingByteOrderMark, 0xFEFF);

    const auto plainSize = units_.size() * 2;
    // Compression must save space: "abc" takes 5 bytes instead of 6 and is compressed, "ab" would
    // take 4 either way and stays plain. An empty text stays plain too and adds no bytes, not even
    // the mark.
    if (compress && compressible && units_.size() <= maxCompressedCharacters && compressedSize < plainSize) {
        out.push_back(0xFF);
        out.push_back(0xFE);
        // The measuring loop left the mode of the last character here, so it is reset to repeat
        // the same switches.
        oneByteMode = true;
        for (const auto unit : units_) {
            const bool fitsOneByte = unit <= 0xFF;
            if (fitsOneByte != oneByteMode) {
                out.push_back(0);
                oneByteMode = fitsOneByte;
            }
            // The low byte goes first: "abcd" followed by U+20AC becomes FF FE 61 62 63 64 00 AC
            // 20, 9 bytes instead of 10.
            out.push_back(static_cast<std::uint8_t>(unit));
            if (!fitsOneByte)
                out.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
    } else {
        for (const auto unit : units_)
            append16(out, static_cast<std::uint16_t>(unit));
    }
    // Counts units rather than bytes, so the result is the same whichever form was written.
    return units_.size();
}

} // namespace mdbwriter::detail
