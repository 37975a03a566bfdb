#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db::access {

// The text with Unicode case folding, so that "CITTÀ" and "Città" compare equal byte for
// byte. libmdb folds ASCII letters only; table and column names and sort keys use this.
std::string caseFolded(std::string_view text);

// The position of the first name equal to the wanted one with case folding; none when absent.
std::optional<std::size_t> findFolded(const std::vector<std::string>& names, std::string_view wanted);

} // namespace db::access
