// The program's answers to --help and --version, given before any window system is touched, so
// they work without a display (the manual page is made from them at build time).
#pragma once

#include <string>
#include <vector>

namespace kovra {

// When `args` (the program first) holds --help or --version, prints the answer on stdout and
// returns true; the program then ends with exit code 0. Every other argument keeps its meaning.
bool answerStandardOption(const std::vector<std::string>& args);

}  // namespace kovra
