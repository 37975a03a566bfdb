/*
 * Picks the engine by exact, case-sensitive driver name and returns that engine's connection; an
 * unknown or empty name throws.
 */
#include "db/DatabaseError.h"
#include "db/Driver.h"
#include "db/access/AccessConnection.h"
#include "db/sqlite/SqliteConnection.h"

namespace db {

std::unique_ptr<Connection> openConnection(const std::string& driverName, const vcl::TStrings& params, bool readOnly)
{
    if (driverName == "STANDARD")
        return sqlite::openConnection(params, readOnly);
    // The Access opener takes no read-only flag, so the readOnly argument has no effect on this
    // branch.
    if (driverName == "MSACCESS")
        return access::openConnection(params);
    throw EDBEngineError("Unknown database driver: " + driverName);
}

} // namespace db
