/*
 * Checks the first page of a database file and turns it into a JetHeader, reading with plain
 * streams so that libmdb is not involved. The checks build on each other: existence and size, the
 * magic text, the format version, then whether the file length fits the page size that version
 * implies. Only then is the page unscrambled, ready for the password check.
 */
#include "db/access/JetHeader.h"

#include "db/DatabaseError.h"
#include "jet/HeaderScrambling.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace db::access {

namespace {

constexpr std::size_t versionOffset = 0x14;
constexpr char magic[] = "Standard Jet DB"; // with its NUL, at offset 4
constexpr std::uint32_t firstTableDefinitionPage = 2;

[[noreturn]] void refuse(const std::filesystem::path& file, const std::string& why)
{
    throw EDBEngineError("Cannot open " + file.string() + ": " + why);
}

bool hasJetMagic(const std::vector<std::uint8_t>& start)
{
    // The text and its NUL take 16 bytes, so 20 are needed; the version byte follows at 0x14,
    // which is why readJetHeader then tests for one byte more.
    return start.size() >= 4 + sizeof magic && start[0] == 0 && std::memcmp(start.data() + 4, magic, sizeof magic) == 0;
}

} // namespace

JetHeader readJetHeader(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw EDBEngineError("Database file not found: " + file.string());
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        refuse(file, error.message());
    if (size == 0)
        refuse(file, "the file is empty, it is not an Access database");

    std::ifstream in(file, std::ios::binary);
    if (!in)
        refuse(file, std::strerror(errno));
    // The page size is not known yet, so up to 4096 bytes are read, the larger of the two sizes.
    std::vector<std::uint8_t> page(static_cast<std::size_t>(std::min<std::uintmax_t>(size, 4096)));
    in.read(reinterpret_cast<char*>(page.data()), static_cast<std::streamsize>(page.size()));
    if (!in)
        refuse(file, "the file cannot be read");

    if (!hasJetMagic(page))
        refuse(file, "it is not an Access (Jet) database");
    if (page.size() <= versionOffset)
        refuse(file, "the file is truncated");
    JetHeader header{};
    switch (page[versionOffset]) {
    case 0:
        header.version = JetVersion::Jet3;
        header.pageSize = 2048;
        break;
    case 1:
        header.version = JetVersion::Jet4;
        header.pageSize = 4096;
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        refuse(file, "it is an Access 2007 or later database (.accdb); only Access 97 to 2003 files can be read");
    default:
        refuse(file, "its header is damaged (unknown format version " + std::to_string(page[versionOffset]) + ")");
    }
    if (size % header.pageSize != 0)
        refuse(file, "the file is truncated (" + std::to_string(size) + " bytes, not a whole number of " +
                         std::to_string(header.pageSize) + "-byte pages)");
    // Pages 0 to 2 must be there: at least 6144 bytes for Jet 3 and 12288 for Jet 4.
    if (size < (firstTableDefinitionPage + 1) * header.pageSize)
        refuse(file, "the file is truncated (" + std::to_string(size) + " bytes, too short to hold a table catalog)");
    if (size / header.pageSize > UINT32_MAX)
        refuse(file, "the file is too large to be an Access database");
    header.pageCount = static_cast<std::uint32_t>(size / header.pageSize);

    // Cuts a Jet 3 read from 4096 bytes to its own 2048; a Jet 4 page already has its full size.
    page.resize(header.pageSize);
    jet::toggleHeaderScrambling(page, header.version);
    header.page = std::move(page);
    return header;
}

} // namespace db::access
