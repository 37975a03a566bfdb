#pragma once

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

private:
    bool active_ = false;
};

} // namespace dbtest
