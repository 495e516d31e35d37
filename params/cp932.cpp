/*
 * Converts between UTF-8 and CP932 with iconv in fixed-size passes, giving nullopt when the
 * converter cannot be opened or the input cannot be converted.
 */
#include "params/cp932.h"

#include <iconv.h>

#include <cerrno>

namespace kovra {
namespace {

std::optional<std::string> convert(const char* toCode, const char* fromCode,
                                   std::string_view text) {
    iconv_t converter = iconv_open(toCode, fromCode);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;

    std::string out;
    // Two bytes per input byte covers both directions: CP932 -> UTF-8 grows at most 3:2.
    std::string buffer(text.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    bool ok = true;
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        // Each pass keeps whatever it converted, even when it stopped early.
        out.append(buffer.data(), buffer.size() - outLeft);
        // E2BIG only means the buffer filled, so the loop empties it and continues. Any other
        // error, such as an invalid or truncated sequence, fails the whole conversion.
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    iconv_close(converter);
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::string> utf8ToCp932(std::string_view utf8) {
    return convert("CP932", "UTF-8", utf8);
}

std::optional<std::string> cp932ToUtf8(std::string_view cp932) {
    return convert("UTF-8", "CP932", cp932);
}

}  // namespace kovra
