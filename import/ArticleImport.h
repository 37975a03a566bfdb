#pragma once

namespace db {
class TDatabase;
class TQuery;
} // namespace db

namespace import {

inline constexpr const char* articleProgressLine = "Importazione articoli";

// Copies the source articles, in code order, into "articoli": a row without a code is skipped,
// a row whose code the table holds already is left alone, and every other row becomes a new
// article with one stock row per warehouse and one row per price list, all amounts 0.
// source runs on the Access database; target and lookup on targetDatabase. Each new article
// lands together with all its rows or not at all; articles finished before a failure stay.
// A VAT code that is no number is an EDatabaseError naming the article. Closes the source
// query at the end; the caller counts the procedure and reports articleProgressLine.
void importArticles(db::TQuery& source, db::TQuery& target, db::TQuery& lookup, db::TDatabase& targetDatabase);

} // namespace import
