#pragma once

#include "db/TDatabase.h"
#include "db/TQuery.h"

#include <filesystem>
#include <string>

namespace testsupport {

// The window's two databases and three queries, named and set up as the window has them:
// the source on the Access file (read-only, connection not kept, with the password the window
// was given), the target on the "Dati" folder. The queries go before the databases.
struct ImportComponents {
    ImportComponents(const std::filesystem::path& sourceFile, const std::filesystem::path& dataFolder,
                     const std::string& sourcePassword = {});

    db::TDatabase Database1{"Database1"}; // target, "FBrivon"
    db::TDatabase Database2{"Database2"}; // source, "Brivon3"
    db::TQuery Query1{"Query1"};          // target: existence checks, inserts, read-backs
    db::TQuery Query2{"Query2"};          // source selections
    db::TQuery Query3{"Query3"};          // target: warehouse and price-list lookups
};

} // namespace testsupport
