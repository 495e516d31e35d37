/*
 * Finds the restart switch and its process id among the program's arguments. Each argument after
 * the program is tested against the switch name, and the argument that follows a match is read as
 * the id.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace kovra {

namespace {

bool isWaitTerminateSwitch(std::string_view arg) {
    constexpr std::string_view kName = "waitterminate";
    // The argument must be one prefix character plus the 13-letter name, so "--waitterminate" (15
    // characters) is rejected.
    if (arg.size() != kName.size() + 1 || (arg[0] != '/' && arg[0] != '-')) return false;
    return std::equal(kName.begin(), kName.end(), arg.begin() + 1, [](char expected, char given) {
        return expected == std::tolower(static_cast<unsigned char>(given));
    });
}

// Leading decimal digits, as the previous instance wrote them with "%u"; anything else is 0.
uint32_t parsePid(std::string_view text) {
    uint32_t pid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    (void)end;
    // An id too large for 32 bits, such as "4294967296", gives result_out_of_range and so 0.
    return error == std::errc() ? pid : 0;
}

}  // namespace

uint32_t waitTerminatePid(const std::vector<std::string>& args) {
    uint32_t pid = 0;
    for (size_t i = 1; i < args.size(); ++i) {
        // The ++i skips the id, so it is never tested as a switch. A later pair overwrites an
        // earlier pid, and a switch given as the last argument is ignored.
        if (isWaitTerminateSwitch(args[i]) && i + 1 < args.size()) pid = parsePid(args[++i]);
    }
    return pid;
}

}  // namespace kovra
