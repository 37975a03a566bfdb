#include "db/Session.h"

#include "db/DatabaseError.h"
#include "db/TDatabase.h"

#include <algorithm>

namespace db {

Session& Session::Default()
{
    static Session session;
    return session;
}

void Session::Register(TDatabase& database)
{
    databases_.push_back(&database);
}

void Session::Unregister(TDatabase& database)
{
    std::erase(databases_, &database);
}

TDatabase& Session::FindDatabase(const std::string& databaseName) const
{
    // The latest registration wins, so a component made anew replaces an older one of that name.
    auto found = std::find_if(databases_.rbegin(), databases_.rend(),
                              [&](const TDatabase* database) { return database->DatabaseName() == databaseName; });
    if (found == databases_.rend())
        throw EDatabaseError("Unknown database: " + databaseName);
    return **found;
}

} // namespace db
