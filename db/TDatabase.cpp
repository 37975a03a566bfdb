/*
 * Owns one connection that is opened on demand, and tracks the queries reading from it. A query
 * reports in through queryOpened and out through queryClosed; when the last one leaves, the
 * connection is dropped unless KeepConnection or an active transaction holds it. The name is fixed
 * while connected.
 */
#include "db/TDatabase.h"

#include "db/DatabaseError.h"
#include "db/Session.h"
#include "db/TQuery.h"

#include <algorithm>

namespace db {

TDatabase::TDatabase(std::string componentName) : name_(std::move(componentName))
{
    // The lambda captures this, which stays valid because the class can be neither copied nor
    // moved.
    params_.OnChanging = [this] {
        if (Connected())
            throw EDatabaseError(name_ + ": Cannot perform this operation on an open database");
    };
    Session::Default().Register(*this);
}

TDatabase::~TDatabase()
{
    // Close also clears the open queries' pointers to this database, so none is left pointing at a
    // destroyed object.
    Close();
    Session::Default().Unregister(*this);
}

void TDatabase::SetDatabaseName(const std::string& databaseName)
{
    if (Connected())
        throw EDatabaseError(name_ + ": Cannot perform this operation on an open database");
    databaseName_ = databaseName;
}

void TDatabase::SetConnected(bool connected)
{
    if (connected)
        Open();
    else
        Close();
}

void TDatabase::Open()
{
    if (!Connected())
        connection_ = openConnection(DriverName, params_, ReadOnly);
}

void TDatabase::Close()
{
    if (!Connected())
        return;
    // Closing a query tells us so; take the list first so that it does not shrink under us.
    std::vector<TQuery*> open;
    open.swap(openQueries_);
    for (TQuery* query : open)
        query->releaseCursor();
    // A transaction still open goes with the connection: nothing of it is kept.
    inTransaction_ = false;
    // The connection goes last, after the cursors that read through it have been released.
    connection_.reset();
}

void TDatabase::StartTransaction()
{
    Open();
    if (inTransaction_)
        throw EDatabaseError(name_ + ": A transaction is already active");
    connection_->beginTransaction();
    inTransaction_ = true;
}

void TDatabase::Commit()
{
    if (!inTransaction_)
        throw EDatabaseError(name_ + ": No transaction is active");
    // If the engine's commit throws, the flag stays set and the caller can still call Rollback.
    connection_->commitTransaction();
    inTransaction_ = false;
}

void TDatabase::Rollback()
{
    if (!inTransaction_)
        throw EDatabaseError(name_ + ": No transaction is active");
    // Cleared before the engine is called, so the component leaves the transaction even if the
    // rollback throws.
    inTransaction_ = false;
    connection_->rollbackTransaction();
}

Connection& TDatabase::connection()
{
    Open();
    return *connection_;
}

void TDatabase::queryOpened(TQuery& query)
{
    openQueries_.push_back(&query);
}

void TDatabase::queryClosed(TQuery& query)
{
    std::erase(openQueries_, &query);
    closeIfIdle();
}

void TDatabase::closeIfIdle()
{
    // With KeepConnection off, no open query and no transaction, even a single ExecSQL disconnects
    // once its statement has run.
    if (Connected() && openQueries_.empty() && !KeepConnection && !inTransaction_)
        Close();
}

} // namespace db
