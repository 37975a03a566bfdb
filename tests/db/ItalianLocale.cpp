#include "ItalianLocale.h"

#include <clocale>
#include <cstdlib>

namespace dbtest {

ItalianLocale::ItalianLocale()
{
    setenv("LOCPATH", TEST_LOCALE_DIR, 1);
    active_ = std::setlocale(LC_ALL, "it_IT.UTF-8") != nullptr;
}

ItalianLocale::~ItalianLocale()
{
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}

} // namespace dbtest
