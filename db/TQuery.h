#pragma once

#include "db/Driver.h"
#include "db/TField.h"

#include <memory>
#include <string>
#include <vector>

namespace db {

class TDatabase;

// One statement at a time on the database named by DatabaseName: a selection to walk
// row by row, or a statement to execute, each with bound parameters.
class TQuery {
public:
    explicit TQuery(std::string componentName);
    ~TQuery();
    TQuery(const TQuery&) = delete;
    TQuery& operator=(const TQuery&) = delete;

    const std::string& Name() const { return name_; }

    std::string DatabaseName;
    bool RequestLive = false;

    // Replaces the statement text; closes the query first and forgets the bound values.
    void SetSQL(const std::string& statement);
    const std::string& SQL() const { return sql_; }

    // Binds the parameter written ":name" in the statement.
    void SetParam(const std::string& name, Value value);

    void Open();
    void Close();
    bool Active() const { return cursor_ != nullptr; }

    void First();
    void Next();
    bool Eof() const;
    bool IsEmpty() const;
    // Letter case is ignored; EDatabaseError "<query>: Field '<name>' not found" otherwise.
    const TField& FieldByName(const std::string& fieldName) const;

    // Runs the statement on the closed query.
    void ExecSQL();

private:
    friend class TDatabase;
    TDatabase& database() const;
    void checkActive() const;
    void checkInactive() const;
    // Runs the selection and stands on its first row.
    void startSelection(TDatabase& db);
    // Drops the result without telling the database; for the database's own closing.
    void releaseCursor();

    std::string name_;
    std::string sql_;
    std::vector<Binding> bindings_;
    std::unique_ptr<Cursor> cursor_;
    std::vector<TField> fields_;
    std::vector<std::string> foldedFieldNames_;
    TDatabase* openOn_ = nullptr;
    bool eof_ = true;
    bool empty_ = true;
    bool pastFirstRow_ = false;
};

} // namespace db
