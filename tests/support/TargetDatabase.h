#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// Makes the folder "Dati" under root with a "dati.sqlite" built from the target schema, then
// runs extraSql on it (rows, triggers, anything a test needs). Returns the "Dati" folder: what
// the target database's "PATH=" line names.
std::filesystem::path makeTargetFolder(const std::filesystem::path& root, const std::string& extraSql = {});

// The fifteen columns that a contact import fills, in the order of its insert, as a selection lists them.
inline constexpr const char* contactTargetColumns =
    "codice, RagioneSociale, nome, indirizzo, cap, \"città\", prov, nazione, telefono, fax, cellulare, codicefiscale,"
    " partitaiva, email, web";

// The database file that the engine keeps in a target folder.
std::filesystem::path targetFile(const std::filesystem::path& dataFolder);

// Makes the target folder's database file from the script, for tests that want tables of their
// own rather than the target schema; returns the file's path.
std::filesystem::path makeTargetFile(const std::filesystem::path& dataFolder, const std::string& script);

} // namespace testsupport
