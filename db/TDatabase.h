#pragma once

#include "db/Driver.h"
#include "vcl/Strings.h"

#include <memory>
#include <string>
#include <vector>

namespace db {

class TQuery;

// One database connection, found by the queries through its DatabaseName.
// Its parameter lines may change only while it is disconnected.
class TDatabase {
public:
    explicit TDatabase(std::string componentName);
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    const std::string& Name() const { return name_; }

    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const std::string& databaseName);

    std::string DriverName;
    std::string SessionName = "Default";
    bool KeepConnection = true;
    bool LoginPrompt = true;
    bool ReadOnly = false;

    vcl::TStrings& Params() { return params_; }
    const vcl::TStrings& Params() const { return params_; }

    bool Connected() const { return connection_ != nullptr; }
    void SetConnected(bool connected);
    // Connects with the parameter lines in place; does nothing when connected already.
    void Open();
    // Closes every query open on it, then the connection; a transaction still open is discarded.
    void Close();

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return inTransaction_; }

private:
    friend class TQuery;
    Connection& connection();
    void queryOpened(TQuery& query);
    void queryClosed(TQuery& query);
    // Without KeepConnection, a database that no query uses any more is disconnected.
    void closeIfIdle();

    std::string name_;
    std::string databaseName_;
    vcl::TStrings params_;
    std::unique_ptr<Connection> connection_;
    std::vector<TQuery*> openQueries_;
    bool inTransaction_ = false;
};

} // namespace db
