#pragma once

#include "db/Driver.h"

namespace db::sqlite {

// The STANDARD driver: the SQLite file "dati.sqlite" in the folder of the "PATH=" line.
std::unique_ptr<Connection> openConnection(const vcl::TStrings& params, bool readOnly);

} // namespace db::sqlite
