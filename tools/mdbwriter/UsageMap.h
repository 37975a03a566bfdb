#pragma once

#include "tools/mdbwriter/Bytes.h"
#include "tools/mdbwriter/PageFile.h"

#include <cstdint>
#include <vector>

namespace mdbwriter::detail {

// The map row of the pages a table owns (its data pages, ascending). Pages within one inline
// window get an inline (type 0) map, starting at page 0 where it reaches; others get a map by
// reference (type 1) whose 0x05 bitmap pages are allocated here.
Bytes ownedPagesMap(PageFile& file, const std::vector<std::uint32_t>& pages);

// An inline map of no page, for a table's free-space map: readers never need one, and Access
// then adds rows on new pages.
Bytes emptyMap(const JetFormat& format);

} // namespace mdbwriter::detail
