#pragma once

#include <cstddef>
#include <string>

namespace db {

class Cursor;

// One column of an open query's current row.
class TField {
public:
    TField(std::string fieldName, const Cursor& cursor, std::size_t column)
        : fieldName_(std::move(fieldName)), cursor_(&cursor), column_(column)
    {
    }

    const std::string& FieldName() const { return fieldName_; }
    std::string AsString() const;

private:
    std::string fieldName_;
    const Cursor* cursor_;
    std::size_t column_;
};

} // namespace db
