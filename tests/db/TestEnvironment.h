#pragma once

#include <cstdlib>
#include <string>

namespace dbtest {

// Whether the tests run under CI (CI=true), where whatever a test needs must be there: a
// test then fails where it would otherwise be skipped.
inline bool underCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

} // namespace dbtest

// Skips the test, or fails it under CI, for the reason given.
#define SKIP_OR_FAIL(reason)                                                                                           \
    do {                                                                                                               \
        if (dbtest::underCi())                                                                                         \
            FAIL() << reason;                                                                                          \
        GTEST_SKIP() << reason;                                                                                        \
    } while (false)
