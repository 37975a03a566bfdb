/*
 * Runs a statement on the database that the session finds by DatabaseName, and walks its rows
 * through a forward-only cursor. Open starts the selection and fetches the first row before
 * registering with the database, so Eof and IsEmpty have their answers at once. Close releases the
 * cursor and then tells the database, which may disconnect. ExecSQL runs a statement without a
 * cursor and needs the query closed.
 */
#include "db/TQuery.h"

#include "db/DatabaseError.h"
#include "db/Session.h"
#include "db/TDatabase.h"

#include <glib.h>

#include <algorithm>

namespace db {

namespace {

// Column names match whatever their letter case, accented letters included ("CITTÀ" is "Città").
std::string caseFolded(const std::string& text)
{
    // GLib returns a newly allocated string, so it is copied and then freed here.
    gchar* folded = g_utf8_casefold(text.c_str(), static_cast<gssize>(text.size()));
    std::string result(folded);
    g_free(folded);
    return result;
}

} // namespace

TQuery::TQuery(std::string componentName) : name_(std::move(componentName)) {}

TQuery::~TQuery()
{
    Close();
}

void TQuery::SetSQL(const std::string& statement)
{
    // An open selection belongs to the old statement, so it is closed first; the old bindings go
    // too, and parameters must be set again after this call.
    Close();
    sql_ = statement;
    bindings_.clear();
}

void TQuery::SetParam(const std::string& name, Value value)
{
    auto bound = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) { return b.name == name; });
    if (bound != bindings_.end())
        bound->value = std::move(value);
    else
        bindings_.push_back({name, std::move(value)});
}

TDatabase& TQuery::database() const
{
    return Session::Default().FindDatabase(DatabaseName);
}

void TQuery::Open()
{
    if (Active())
        return;
    TDatabase& db = database();
    try {
        // The query is not registered yet, so on failure it undoes its own state and lets the
        // database disconnect if nothing else uses it.
        startSelection(db);
    } catch (...) {
        releaseCursor();
        db.closeIfIdle();
        throw;
    }
    openOn_ = &db;
    db.queryOpened(*this);
}

void TQuery::startSelection(TDatabase& db)
{
    // The fields point at the old cursor, so they are dropped before it is replaced. Both lists
    // are refilled in step, and FieldByName relies on equal positions.
    fields_.clear();
    foldedFieldNames_.clear();
    cursor_ = db.connection().select(sql_, bindings_);
    const auto& names = cursor_->columnNames();
    for (std::size_t column = 0; column < names.size(); ++column) {
        fields_.emplace_back(names[column], *cursor_, column);
        foldedFieldNames_.push_back(caseFolded(names[column]));
    }
    // With no rows, eof_ and empty_ are both true. With one row both start false, and the first
    // Next sets only eof_, so IsEmpty still tells that there was a row.
    eof_ = !cursor_->fetch();
    empty_ = eof_;
    pastFirstRow_ = false;
}

// Does not notify the database, which lets TDatabase::Close call it for each open query while
// closing.
void TQuery::releaseCursor()
{
    fields_.clear();
    foldedFieldNames_.clear();
    cursor_.reset();
    openOn_ = nullptr;
    eof_ = true;
    empty_ = true;
}

void TQuery::Close()
{
    if (!Active())
        return;
    // Saved first because releaseCursor clears openOn_. The cursor must be gone before
    // queryClosed, which may close the connection under it.
    TDatabase* db = openOn_;
    releaseCursor();
    db->queryClosed(*this);
}

void TQuery::checkActive() const
{
    if (!Active())
        throw EDatabaseError(name_ + ": Cannot perform this operation on a closed dataset");
}

void TQuery::checkInactive() const
{
    if (Active())
        throw EDatabaseError(name_ + ": Cannot perform this operation on an open dataset");
}

void TQuery::First()
{
    checkActive();
    // The engines read forward only: going back to the first row runs the selection again.
    if (pastFirstRow_)
        startSelection(*openOn_);
}

void TQuery::Next()
{
    checkActive();
    if (eof_)
        return;
    eof_ = !cursor_->fetch();
    // Set even when no row was left, so First runs the selection again after a complete walk.
    pastFirstRow_ = true;
}

bool TQuery::Eof() const
{
    checkActive();
    return eof_;
}

bool TQuery::IsEmpty() const
{
    checkActive();
    return empty_;
}

const TField& TQuery::FieldByName(const std::string& fieldName) const
{
    checkActive();
    const std::string wanted = caseFolded(fieldName);
    for (std::size_t column = 0; column < fields_.size(); ++column) {
        // If two column names fold to the same text, the leftmost one is returned.
        if (foldedFieldNames_[column] == wanted)
            return fields_[column];
    }
    throw EDatabaseError(name_ + ": Field '" + fieldName + "' not found");
}

void TQuery::ExecSQL()
{
    checkInactive();
    TDatabase& db = database();
    try {
        db.connection().execute(sql_, bindings_);
    } catch (...) {
        // The connection may have been opened just for this statement, so it is let go on failure
        // as well as on success.
        db.closeIfIdle();
        throw;
    }
    db.closeIfIdle();
}

} // namespace db
