#pragma once

#include "tools/mdbwriter/JetFormat.h"
#include "tools/mdbwriter/PageFile.h"

#include <string_view>

namespace mdbwriter::detail {

// Page 0: the file's signature, version, code page and sort order, and the password stored as
// Access stores it (Jet 4 masks it with the creation date), all under the header's fixed RC4 layer.
// The database key stays 0, so no other page is encoded. The password must have passed validation.
void writeHeaderPage(PageFile& file, std::string_view password, double created);

// Page 1: the global usage map, which marks the pages past the end of the file as free.
void writeGlobalUsageMap(PageFile& file);

} // namespace mdbwriter::detail
