/*
 * Looks for the password in the environment first and then in a per-user file, reading afresh on
 * each call and caching nothing. When no home folder is known or stat fails on the file, the
 * result is an empty password. A file that exists but is open to others, or cannot be opened,
 * throws instead.
 */
#include "PasswordSetting.h"

#include "db/DatabaseError.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path passwordFile()
{
    std::filesystem::path configHome;
    // A variable that is set but empty counts as unset here, so the search falls through to HOME.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        configHome = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        configHome = std::filesystem::path(home) / ".config";
    else
        return {};
    return configHome / "ProceduraImportazione" / "password";
}

} // namespace

std::string ConfiguredPassword()
{
    if (const char* fromEnvironment = std::getenv("BRIVON3_PASSWORD"))
        return fromEnvironment;

    const std::filesystem::path file = passwordFile();
    struct stat status {};
    if (file.empty() || ::stat(file.c_str(), &status) != 0)
        return {};
    // Like ssh with its keys: a secret that others can read is no secret, so we refuse it.
    if (status.st_mode & (S_IRWXG | S_IRWXO))
        throw db::EDBEngineError("The password file " + file.string() +
                                 " can be read by other users; make it private with: chmod 600 " + file.string());
    std::ifstream in(file);
    if (!in)
        throw db::EDBEngineError("The password file " + file.string() + " cannot be read");
    std::string password;
    std::getline(in, password);
    return password;
}
