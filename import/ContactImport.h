#pragma once

namespace db {
class TQuery;
}

namespace import {

// One of the three contact data sets: where it is read, where it is written, and the line
// that reports it finished.
struct ContactKind {
    const char* sourceSelection;
    const char* targetTable;
    const char* progressLine;
};

// 1 customers, 2 suppliers, 3 address book; any other kind is std::invalid_argument.
const ContactKind& contactKind(int kind);

// Copies the data set's source rows, in code order, into its target table: a row without a
// code is skipped, a row whose (cleaned) code the table holds already is left alone, every
// other row is inserted. Closes the source query at the end; the caller counts the procedure
// and reports kind.progressLine. Rows inserted before a failure stay.
void importContacts(const ContactKind& kind, db::TQuery& source, db::TQuery& target);

} // namespace import
