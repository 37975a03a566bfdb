// Placeholder until the driver lands: refuses every connection.
#include "db/sqlite/SqliteConnection.h"
#include "db/DatabaseError.h"

namespace db::sqlite {

std::unique_ptr<Connection> openConnection(const vcl::TStrings&, bool)
{
    throw EDBEngineError("not built yet");
}

}
