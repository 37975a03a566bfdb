#pragma once

#include "db/access/Mdb.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace db::access {

// Pages and rows of the file read through libmdb, which decodes encoded pages, and
// checked before anything trusts them: libmdb reads a page number past the end of the
// file as zeros and a row number past a page's rows as whatever lies there.
class PageReader {
public:
    PageReader(MdbHandle& mdb, std::uint32_t pageCount, std::filesystem::path file)
        : mdb_(mdb), pageCount_(pageCount), file_(std::move(file))
    {
    }

    // The file, for messages.
    const std::filesystem::path& file() const { return file_; }

    std::uint32_t pageCount() const { return pageCount_; }
    std::size_t pageSize() const { return static_cast<std::size_t>(mdb_.fmt->pg_size); }
    bool jet3() const { return IS_JET3((&mdb_)); }
    // Where this format keeps the fields of pages and definitions (libmdb's own table).
    const MdbFormatConstants& format() const { return *mdb_.fmt; }

    // The page, or none when the file has no such page (page 0, the header, is no page of data).
    std::optional<std::vector<std::uint8_t>> page(std::uint32_t number) const;
    // The bytes of the row that a row pointer (page number << 8 | row number) names: none
    // unless the page is a data page, the row one of its rows, and the row inside the page.
    std::optional<std::vector<std::uint8_t>> row(std::uint32_t pointer) const;

private:
    MdbHandle& mdb_;
    std::uint32_t pageCount_;
    std::filesystem::path file_;
};

// The little-endian whole numbers in a page or row.
std::uint16_t read16(std::span<const std::uint8_t> bytes, std::size_t offset);
std::uint32_t read32(std::span<const std::uint8_t> bytes, std::size_t offset);

} // namespace db::access
