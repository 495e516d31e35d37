// Why the system refused to set a port up, in the program's language: the C library would give
// its reason in the system's language, which need not be the one the user chose.
#pragma once

#include <string>

namespace kovra {

// The reason for the errno values opening and configuring a port can give, in English or, for
// kLanguageJapanese, Japanese; the errno's name ("EFAULT") for any other value.
std::string portErrorReason(int systemError, int languageIndex);

}  // namespace kovra
