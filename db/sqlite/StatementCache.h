#pragma once

#include "db/sqlite/Statement.h"

#include <sqlite3.h>

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace db::sqlite {

// The prepared statements of one connection, by their text. The import runs the same few
// statements hundreds of thousands of times; preparing each text once saves most of the
// cost of a small insert. The least recently used statement goes when the cache is full.
class StatementCache {
public:
    explicit StatementCache(sqlite3* db, std::size_t capacity = 64) : db_(db), capacity_(capacity) {}

    // The statement of that text, prepared now if it is not in the cache.
    Statement& get(const std::string& text);

private:
    using Recency = std::list<std::unique_ptr<Statement>>;

    sqlite3* db_;
    std::size_t capacity_;
    Recency recency_; // most recently used first
    std::unordered_map<std::string, Recency::iterator> byText_;
};

} // namespace db::sqlite
