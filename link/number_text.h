// Numbers as data: the one formatter behind the communication log, the page texts, the exported
// files and the command line. The window's toolkit switches the C library's numeric locale to the
// user's at start-up, so printf-style formatting would write "24,00" under a decimal-comma locale
// and split a comma-separated line into extra fields; these never look at the locale. The
// decimal separator is always a point and no digit grouping is ever inserted.
#pragma once

#include <cstdint>
#include <string>

namespace kovra {

// Appends value with exactly `decimals` digits after the point, rounded to nearest as "%.*f"
// rounds; no point when decimals is 0. decimals is 0 to 30. -0.0 is written as it is ("-0.00"), as
// printf writes it.
void appendFixed(std::string& out, double value, int decimals);
// Appends value / 10^decimals exactly, with `decimals` digits after the point (0 to 9): a count of
// hundredths 2400 with 2 decimals is "24.00". For values already held in their smallest unit,
// where going through a double would cost time and could only lose digits.
void appendScaled(std::string& out, int64_t value, int decimals);
// The same written at `out`, which has room for 32 characters; returns the end of what it wrote.
char* writeScaled(char* out, int64_t value, int decimals);
// Appends value in decimal, "-" first when negative, as "%d" writes it.
void appendInteger(std::string& out, int64_t value);
// Appends value in decimal with leading zeros up to `width` digits, as "%0*u" writes it.
void appendZeroPadded(std::string& out, uint64_t value, int width);

// The same as texts of their own.
std::string fixedText(double value, int decimals);
std::string integerText(int64_t value);

}  // namespace kovra
