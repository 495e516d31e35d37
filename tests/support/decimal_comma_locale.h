// Switches the whole process to a locale that writes decimals with a comma, as the window's
// toolkit does at start-up for a user in Germany, and back to the previous locale at the end of
// the scope. The test command generates the locale where the machine lacks it.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace kovra::test {

inline constexpr const char* kDecimalCommaLocale = "de_DE.UTF-8";

class DecimalCommaLocale {
public:
    DecimalCommaLocale() : previous_(std::setlocale(LC_ALL, nullptr)) {
        active_ = std::setlocale(LC_ALL, kDecimalCommaLocale) != nullptr;
    }
    ~DecimalCommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // True when printf now writes "24,00" for 24.0 with two decimals.
    bool active() const {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", 24.0);
        return active_ && std::string(text) == "24,00";
    }

private:
    std::string previous_;
    bool active_ = false;
};

}  // namespace kovra::test

// Skips the test, naming the missing locale, when the machine cannot switch to it.
#define KOVRA_REQUIRE_DECIMAL_COMMA(locale)          \
    if (!(locale).active())                          \
    GTEST_SKIP() << kovra::test::kDecimalCommaLocale \
                 << " is not installed; scripts/test.sh generates it with localedef"
