/*
 * Finds a statement by its text and moves it to the front of the recency list; a miss prepares a
 * new one there.
 */
#include "db/sqlite/StatementCache.h"

namespace db::sqlite {

Statement& StatementCache::get(const std::string& text)
{
    if (auto found = byText_.find(text); found != byText_.end()) {
        recency_.splice(recency_.begin(), recency_, found->second);
        return *recency_.front();
    }
    // Prepared before anything is evicted, so a refused text leaves the cache as it was.
    auto statement = std::make_unique<Statement>(db_, text);
    if (byText_.size() >= capacity_) {
        // The map entry goes first, because its key is read from the statement that pop_back
        // destroys.
        byText_.erase(recency_.back()->text());
        recency_.pop_back();
    }
    recency_.push_front(std::move(statement));
    byText_.emplace(text, recency_.begin());
    return *recency_.front();
}

} // namespace db::sqlite
