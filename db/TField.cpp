/*
 * Reads the text from the query's cursor at the moment of the call, so a field follows the current
 * row.
 */
#include "db/TField.h"

#include "db/Driver.h"

namespace db {

std::string TField::AsString() const
{
    return cursor_->text(column_);
}

} // namespace db
