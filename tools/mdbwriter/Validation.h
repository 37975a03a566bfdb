#pragma once

#include "tools/mdbwriter/JetFormat.h"
#include "tools/mdbwriter/MdbWriter.h"

namespace mdbwriter::detail {

// Checks what can be checked before any page is laid out: the password, the names and the column
// sizes. The values are checked as their rows are written. Throws Error.
void validateDatabase(const Database& database, const JetFormat& format);

} // namespace mdbwriter::detail
