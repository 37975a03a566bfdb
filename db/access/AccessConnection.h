#pragma once

#include "db/Driver.h"

namespace db::access {

// The MSACCESS driver: the Access file of the "DATABASE NAME=" line, read through libmdb,
// always read-only, with the "PASSWORD=" line checked against the file's own.
std::unique_ptr<Connection> openConnection(const vcl::TStrings& params);

} // namespace db::access
