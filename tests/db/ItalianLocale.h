#pragma once

#include "TestEnvironment.h"

#include <string>

namespace dbtest {

// Puts the whole C locale into Italian while it lives, as Qt does at start-up from an
// Italian user's settings: 1234.5 then prints as "1234,5". The locale is made by the build
// (localedef into TEST_LOCALE_DIR), so that no installed locale is needed.
class ItalianLocale {
public:
    ItalianLocale();
    ~ItalianLocale();
    ItalianLocale(const ItalianLocale&) = delete;
    ItalianLocale& operator=(const ItalianLocale&) = delete;

    bool active() const { return active_; }
    // How the C library prints 1234.5 now: "1234,5" while the locale is in force.
    static std::string printedNumber();

private:
    bool active_ = false;
};

} // namespace dbtest

// For the first line of a test that reads under an Italian user's locale.
#define USE_ITALIAN_LOCALE(name)                                                                                       \
    dbtest::ItalianLocale name;                                                                                        \
    if (!name.active())                                                                                                \
        SKIP_OR_FAIL("No Italian locale could be made in " TEST_LOCALE_DIR);                                           \
    ASSERT_EQ(dbtest::ItalianLocale::printedNumber(), "1234,5") << "the locale is in force"
