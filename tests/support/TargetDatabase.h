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

} // namespace testsupport
