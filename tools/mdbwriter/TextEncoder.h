#pragma once

#include "tools/mdbwriter/Bytes.h"
#include "tools/mdbwriter/JetFormat.h"

#include <cstddef>
#include <exception>
#include <limits>
#include <string>
#include <string_view>

namespace mdbwriter::detail {

// Why a text cannot be stored; the caller adds where the text came from.
class TextError : public std::exception {
public:
    enum class Kind { InvalidUtf8, Nul, OutsideCodePage, BeyondUcs2, LeadingByteOrderMark };
    TextError(Kind kind, char32_t codePoint) : kind_(kind), codePoint_(codePoint) {}
    const char* what() const noexcept override { return "text cannot be stored"; }
    // showCharacter is false for secrets: the message then names no character of the text.
    std::string describe(const JetFormat& format, bool showCharacter = true) const;

private:
    Kind kind_;
    char32_t codePoint_;
};

// Turns UTF-8 into the bytes a Jet file stores: Windows-1252 in Jet 3; in Jet 4 UCS-2 (UTF-16LE
// without surrogates) or, where allowed and shorter, Access's compressed form of it.
class TextEncoder {
public:
    explicit TextEncoder(const JetFormat& format) : format_(format) {}

    // Appends the stored bytes to out and returns the length in characters as Access counts them
    // (bytes in Jet 3, UTF-16 units in Jet 4). Compression applies only to texts of at most
    // maxCompressedCharacters characters. Throws TextError.
    std::size_t encode(std::string_view utf8, bool compress, Bytes& out,
                       std::size_t maxCompressedCharacters = std::numeric_limits<std::size_t>::max()) const;

private:
    std::size_t encodeWindows1252(std::string_view utf8, Bytes& out) const;
    std::size_t encodeUcs2(std::string_view utf8, bool compress, Bytes& out, std::size_t maxCompressedCharacters) const;

    const JetFormat& format_;
    mutable std::u16string units_; // reused between calls: encoding runs once per value
};

} // namespace mdbwriter::detail
