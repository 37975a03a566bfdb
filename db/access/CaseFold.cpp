/*
 * Compares names by folding both sides with glib, one linear search per lookup.
 */
#include "db/access/CaseFold.h"

#include <glib.h>

#include <memory>

namespace db::access {

std::string caseFolded(std::string_view text)
{
    // The length is passed because a string_view need not end in a NUL; glib allocates the result,
    // hence g_free.
    std::unique_ptr<gchar, decltype(&g_free)> folded(g_utf8_casefold(text.data(), static_cast<gssize>(text.size())),
                                                     &g_free);
    return folded.get();
}

std::optional<std::size_t> findFolded(const std::vector<std::string>& names, std::string_view wanted)
{
    const std::string folded = caseFolded(wanted);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (caseFolded(names[i]) == folded)
            return i;
    }
    return std::nullopt;
}

} // namespace db::access
