/*
 * Holds the whole database in memory as numbered pages until save writes them out in order.
 */
#include "tools/mdbwriter/PageFile.h"

#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <fstream>

namespace mdbwriter::detail {

std::uint32_t PageFile::allocate(std::uint32_t count)
{
    const auto first = pageCount();
    // Tested before a page is added, so a refusal leaves the file as it was. For Jet 4 the message
    // says 524288 * 4096 / 1048576 = 2048 MB.
    if (first + count > format_.maxPages)
        throw Error(fmt::format("The database would be larger than {} MB, the most a {} file holds",
                                format_.maxPages * format_.pageSize / (1024 * 1024), format_.name));
    // make_unique zeroes each page, so page writers set only what differs from zero. Each page has
    // its own allocation, so spans from page() stay valid as more are added.
    for (std::uint32_t i = 0; i < count; ++i)
        pages_.push_back(std::make_unique<std::uint8_t[]>(format_.pageSize));
    return first;
}

std::span<std::uint8_t> PageFile::page(std::uint32_t number)
{
    return {pages_.at(number).get(), format_.pageSize};
}

void PageFile::save(const std::filesystem::path& file) const
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        throw Error(fmt::format("Cannot create the database file {}: {}", file.string(), std::strerror(errno)));
    for (const auto& page : pages_)
        out.write(reinterpret_cast<const char*>(page.get()), static_cast<std::streamsize>(format_.pageSize));
    // Closing flushes the buffer, so a full disk may show only now; the check below also catches
    // earlier failed writes.
    out.close();
    if (!out) {
        // Copied first, because remove can change errno.
        const std::string reason = std::strerror(errno);
        std::error_code ignored;
        std::filesystem::remove(file, ignored); // half a database is no use to anyone
        throw Error(fmt::format("Cannot write the database file {}: {}", file.string(), reason));
    }
}

} // namespace mdbwriter::detail
