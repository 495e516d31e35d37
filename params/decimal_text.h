// Decimal texts typed into the page or stored in the parameter file, read as 32-bit numbers.
#pragma once

#include <cstdint>
#include <string_view>

namespace kovra {

// Leading white space and one sign are accepted; reading stops at the first other character;
// no digit gives 0; a number beyond 32 bits gives the largest or smallest 32-bit value.
int32_t parseDecimalSaturated(std::string_view text);

// An optional leading "-" followed by decimal digits only; "" and "-" count as well formed.
bool isSignedDigitText(std::string_view text);

}  // namespace kovra
