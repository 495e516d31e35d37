// Text conversion between the program's UTF-8 and code page 932 (Shift-JIS), the encoding of the
// parameter names and of the parameter file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kovra {

// Empty when the text holds a character or byte sequence the other encoding cannot carry.
std::optional<std::string> utf8ToCp932(std::string_view utf8);
std::optional<std::string> cp932ToUtf8(std::string_view cp932);

}  // namespace kovra
