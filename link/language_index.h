// The interface languages by index, as the profile stores them. The windows, the communication
// log, the parameter messages and the command line pick their language-dependent texts and
// number orders with these, so none of them spells a language as a bare 0 or 1.
#pragma once

#include <cstdint>

namespace kovra {

inline constexpr int32_t kLanguageEnglish = 0;
inline constexpr int32_t kLanguageJapanese = 1;
inline constexpr int32_t kLanguageCount = 2;

}  // namespace kovra
