#pragma once

#include <string>

namespace db::sqlite {

// A REAL column's value as text: a whole number as its digits ("20", never "20.0"),
// any other as the shortest text that reads back as the same double ("0.1", "1e-07").
// Independent of the C library's locale.
std::string realText(double value);

} // namespace db::sqlite
