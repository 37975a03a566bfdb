#include "db/access/JetPassword.h"

#include "db/DatabaseError.h"

#include <glib.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

namespace db::access {

namespace {

constexpr std::size_t passwordOffset = 0x42;
constexpr std::size_t codePageOffset = 0x3C;
constexpr std::size_t creationDateOffset = 0x72;

// The creation date as the 32-bit whole number of days that masks a Jet 4 password: the
// double truncated towards zero, saturating as Access's own readers do.
std::int32_t creationDay(const std::vector<std::uint8_t>& page)
{
    double date = 0;
    std::memcpy(&date, page.data() + creationDateOffset, sizeof date);
    if (std::isnan(date))
        return 0;
    if (date >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (date <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(date);
}

// The stored password's bytes up to its first NUL character, and their character set.
struct StoredPassword {
    std::string bytes;
    std::string charset;
};

StoredPassword storedPassword(const JetHeader& header)
{
    const std::uint8_t* field = header.page.data() + passwordOffset;
    StoredPassword stored;
    if (header.version == JetVersion::Jet3) {
        const std::uint16_t codePage =
            static_cast<std::uint16_t>(header.page[codePageOffset] | header.page[codePageOffset + 1] << 8);
        stored.charset = "CP" + std::to_string(codePage == 0 ? 1252 : codePage);
        for (std::size_t i = 0; i < 20 && field[i] != 0; ++i)
            stored.bytes.push_back(static_cast<char>(field[i]));
        return stored;
    }
    const auto day = static_cast<std::uint32_t>(creationDay(header.page));
    stored.charset = "UTF-16LE";
    for (std::size_t i = 0; i < 40; i += 2) {
        const auto low = static_cast<std::uint8_t>(field[i] ^ (day >> (8 * (i % 4))));
        const auto high = static_cast<std::uint8_t>(field[i + 1] ^ (day >> (8 * ((i + 1) % 4))));
        if (low == 0 && high == 0)
            break;
        stored.bytes.push_back(static_cast<char>(low));
        stored.bytes.push_back(static_cast<char>(high));
    }
    return stored;
}

// The given password in the stored one's character set; none when it has a character
// that set cannot hold, which makes it wrong. An unknown code page reads as Windows-1252,
// as libmdb reads the text.
std::optional<std::string> inCharset(const std::string& given, const std::string& charset)
{
    for (const std::string& target : {charset, std::string("CP1252")}) {
        GError* error = nullptr;
        gsize written = 0;
        std::unique_ptr<gchar, decltype(&g_free)> converted(g_convert(given.data(), static_cast<gssize>(given.size()),
                                                                      target.c_str(), "UTF-8", nullptr, &written,
                                                                      &error),
                                                            &g_free);
        if (converted)
            return std::string(converted.get(), written);
        const bool unknownCharset = error->domain == G_CONVERT_ERROR && error->code == G_CONVERT_ERROR_NO_CONVERSION;
        g_error_free(error);
        if (!unknownCharset)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

void checkPassword(const JetHeader& header, const std::string& given, const std::filesystem::path& file)
{
    const StoredPassword stored = storedPassword(header);
    if (stored.bytes.empty())
        return;
    if (inCharset(given, stored.charset) != stored.bytes)
        throw EDBEngineError("Password not valid for database " + file.string());
}

} // namespace db::access
