/*
 * Gives the thread a modified copy of its current locale and later puts the earlier one back.
 */
#include "db/access/ClassicLocale.h"

#include "db/DatabaseError.h"

namespace db::access {

ClassicLocale::ClassicLocale()
{
    // The user's conventions for everything else (character classes in particular) stay.
    locale_t current = duplocale(uselocale(nullptr));
    if (current == nullptr)
        throw EDBEngineError("Cannot set up the number format for reading Access data");
    classic_ = newlocale(LC_NUMERIC_MASK | LC_TIME_MASK, "C", current);
    if (classic_ == nullptr) {
        // On success newlocale has taken over current; only after a failure must it be freed here.
        freelocale(current);
        throw EDBEngineError("Cannot set up the number format for reading Access data");
    }
    previous_ = uselocale(classic_);
}

ClassicLocale::~ClassicLocale()
{
    // A locale still in use must not be freed, hence this order.
    uselocale(previous_);
    freelocale(classic_);
}

} // namespace db::access
