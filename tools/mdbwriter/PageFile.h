#pragma once

#include "tools/mdbwriter/JetFormat.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace mdbwriter::detail {

// The whole file in memory, page by page: pages are numbered as they are allocated, filled in any
// order, and saved at the end, so nothing reaches the disk unless every table could be written.
// A page keeps its address while further pages are allocated.
class PageFile {
public:
    explicit PageFile(const JetFormat& format) : format_(format) {}

    // Appends count zeroed pages and returns the number of the first. Throws Error past the format's size limit.
    std::uint32_t allocate(std::uint32_t count = 1);
    std::span<std::uint8_t> page(std::uint32_t number);
    std::uint32_t pageCount() const { return static_cast<std::uint32_t>(pages_.size()); }
    const JetFormat& format() const { return format_; }

    void save(const std::filesystem::path& file) const;

private:
    const JetFormat& format_;
    std::vector<std::unique_ptr<std::uint8_t[]>> pages_;
};

} // namespace mdbwriter::detail
