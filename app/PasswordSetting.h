#pragma once

#include <string>

// The source database's password, the program's one setting: the environment variable
// BRIVON3_PASSWORD when it is set (even empty), else the first line of the per-user file
// $XDG_CONFIG_HOME/ProceduraImportazione/password (~/.config/... by default), else empty.
// A file that its group or others can read is refused with an EDBEngineError.
std::string ConfiguredPassword();
