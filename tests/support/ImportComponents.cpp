/*
 * Sets up the database components a test needs to import from an Access file into a data folder.
 * Queries and databases are tied by name alone: "FBrivon" joins Query1 and Query3 to Database1,
 * "Brivon3" joins Query2 to Database2, so a name must change in both places.
 */
#include "tests/support/ImportComponents.h"

namespace testsupport {

ImportComponents::ImportComponents(const std::filesystem::path& sourceFile, const std::filesystem::path& dataFolder,
                                   const std::string& sourcePassword)
{
    Database1.SetDatabaseName("FBrivon");
    Database1.DriverName = "STANDARD";
    Database1.LoginPrompt = false;
    Database1.Params().Add("PATH=" + dataFolder.string());

    Database2.SetDatabaseName("Brivon3");
    Database2.DriverName = "MSACCESS";
    Database2.LoginPrompt = false;
    Database2.KeepConnection = false;
    Database2.ReadOnly = true;
    Database2.Params().Add("DATABASE NAME=" + sourceFile.string());
    Database2.Params().Add("OPEN MODE=READ/WRITE");
    Database2.Params().Add("PASSWORD=" + sourcePassword);

    Query1.DatabaseName = "FBrivon";
    Query1.RequestLive = true;
    Query2.DatabaseName = "Brivon3";
    Query3.DatabaseName = "FBrivon";
}

} // namespace testsupport
