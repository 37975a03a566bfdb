/*
 * Switches the process to the Italian C locale and back to "C"; LOCPATH is set before setlocale
 * because the C library searches there for the locale.
 */
#include "ItalianLocale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace dbtest {

ItalianLocale::ItalianLocale()
{
    setenv("LOCPATH", TEST_LOCALE_DIR, 1);
    active_ = std::setlocale(LC_ALL, "it_IT.UTF-8") != nullptr;
}

std::string ItalianLocale::printedNumber()
{
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 1234.5);
    return printed;
}

ItalianLocale::~ItalianLocale()
{
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}

} // namespace dbtest
