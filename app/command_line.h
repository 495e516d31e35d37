// The restart switch on the command line: "/waitterminate <pid>" (or "-waitterminate", any case)
// names the previous instance that the new one waits for before it reads the profile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kovra {

// `args` is the whole argument list, the program first. Returns the process id of the last
// switch pair, 0 when there is none or its id is 0, missing or not a number (no wait).
uint32_t waitTerminatePid(const std::vector<std::string>& args);

}  // namespace kovra
