#pragma once

#include "db/access/JetHeader.h"

#include <filesystem>
#include <string>

namespace db::access {

// Compares the password of the "PASSWORD=" line with the one the file keeps in its header,
// which libmdb never looks at. A file without a password opens whatever the line holds, as
// Access itself does; otherwise the two must be equal, letter case included.
// EDBEngineError naming the file, and neither password, when they differ.
void checkPassword(const JetHeader& header, const std::string& given, const std::filesystem::path& file);

} // namespace db::access
