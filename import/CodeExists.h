#pragma once

#include <string>

namespace db {
class TQuery;
}

namespace import {

// Whether the target table already holds the code: runs existenceCheck, a selection of
// "codice" restricted by the parameter ":codice". The query stays open on its result until
// its next statement replaces it.
bool codeExists(db::TQuery& target, const std::string& existenceCheck, const std::string& code);

} // namespace import
