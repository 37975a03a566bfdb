/*
 * Binds the code as a parameter, so an apostrophe in it needs no escaping, and looks only at
 * whether a row came back.
 */
#include "import/CodeExists.h"

#include "db/TQuery.h"

namespace import {

bool codeExists(db::TQuery& target, const std::string& existenceCheck, const std::string& code)
{
    target.SetSQL(existenceCheck);
    target.SetParam("codice", code);
    target.Open();
    return !target.IsEmpty();
}

} // namespace import
