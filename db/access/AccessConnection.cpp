// Placeholder until the driver lands: refuses every connection.
#include "db/access/AccessConnection.h"
#include "db/DatabaseError.h"

namespace db::access {

std::unique_ptr<Connection> openConnection(const vcl::TStrings&)
{
    throw EDBEngineError("not built yet");
}

}
