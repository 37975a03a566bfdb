#pragma once

#include "tools/mdbwriter/MdbWriter.h"

#include <cstddef>
#include <string>

namespace mdbwriter::test {

// A table shaped like the old program's customer and supplier registries: fourteen Text columns
// of plausible Italian values, some null and some empty, different in every row.
Table anagraficaTable(const std::string& name, std::size_t rows);

} // namespace mdbwriter::test
