// The answer of every Kovra program to --version: its name, the version compiled in from the
// project, and the legal notice the About box shows. Without Qt, so the command-line tools share
// it.
#pragma once

#include <cstdio>

namespace kovra {

inline constexpr char kCopyrightNotice[] = KOVRA_COPYRIGHT_NOTICE;

inline void printVersion(const char* program) {
    std::printf("%s %s\n%s\n", program, KOVRA_VERSION_TEXT, kCopyrightNotice);
}

}  // namespace kovra
