#pragma once

#include <string>
#include <vector>

namespace db {

class TDatabase;

// The default session: where a query finds the database component named by its DatabaseName.
class Session {
public:
    static Session& Default();

    void Register(TDatabase& database);
    void Unregister(TDatabase& database);
    // The registered database of that name; EDatabaseError when there is none.
    TDatabase& FindDatabase(const std::string& databaseName) const;

private:
    std::vector<TDatabase*> databases_;
};

} // namespace db
