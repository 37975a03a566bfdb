#pragma once

#include <locale.h>

namespace db::access {

// Holds this thread's numeric and time conventions at "C" while it lives. libmdb formats
// numbers with printf and dates with strftime, and the program's locale (which Qt sets
// from the user's settings) would otherwise turn 1234.5 into "1234,5".
class ClassicLocale {
public:
    ClassicLocale();
    ~ClassicLocale();
    ClassicLocale(const ClassicLocale&) = delete;
    ClassicLocale& operator=(const ClassicLocale&) = delete;

private:
    locale_t classic_;
    locale_t previous_;
};

} // namespace db::access
