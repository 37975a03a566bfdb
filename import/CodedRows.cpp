/*
 * Walks the source query from first to last row and passes each non-empty code on; the callback
 * must not move that query.
 */
#include "import/CodedRows.h"

#include "db/TQuery.h"

namespace import {

void forEachCodedRow(db::TQuery& source, const std::string& selection,
                     const std::function<void(std::string code)>& handleRow)
{
    source.SetSQL(selection);
    source.Open();
    if (!source.IsEmpty()) {
        source.First();
        while (!source.Eof()) {
            std::string code = source.FieldByName("Codice").AsString();
            if (!code.empty())
                handleRow(std::move(code));
            // Runs for skipped rows too; otherwise a row without a code would repeat forever.
            source.Next();
        }
    }
    source.Close();
}

} // namespace import
