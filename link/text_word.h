// Eight bytes of text checked at once against a template: the fixed parts of a log line (its
// head, a run of bits) are tested a word at a time instead of a byte at a time. The template is
// laid out in memory order, so the test holds whatever the byte order of the machine.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kovra {

class TextWord {
public:
    // `text`: 'd' for a decimal digit, 'b' for '0' or '1', '?' for any byte, any other character
    // for itself.
    constexpr explicit TextWord(const char (&text)[9]) {
        std::array<unsigned char, 8> mask{}, value{}, digitHigh{}, digitSix{};
        for (std::size_t i = 0; i < 8; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == 'd') {
                // A digit is 0x30 to 0x39: its high half is 3, and adding 6 keeps it so.
                mask[i] = 0xF0;
                value[i] = 0x30;
                digitHigh[i] = 0xF0;
                digitSix[i] = 0x06;
            } else if (c == 'b') {
                mask[i] = 0xFE;
                value[i] = '0';
            } else if (c != '?') {
                mask[i] = 0xFF;
                value[i] = c;
            }
        }
        mask_ = std::bit_cast<uint64_t>(mask);
        value_ = std::bit_cast<uint64_t>(value);
        digitHigh_ = std::bit_cast<uint64_t>(digitHigh);
        digitSix_ = std::bit_cast<uint64_t>(digitSix);
    }

    // True when the eight bytes at `at` fit the template.
    bool matches(const char* at) const {
        uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        // Adding 6 carries out of a byte only from 0xFA up, which the first test has refused.
        return (word & mask_) == value_ &&
               ((word + digitSix_) & digitHigh_) == (value_ & digitHigh_);
    }

private:
    uint64_t mask_ = 0;
    uint64_t value_ = 0;
    uint64_t digitHigh_ = 0;
    uint64_t digitSix_ = 0;
};

}  // namespace kovra
