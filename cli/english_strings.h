// The program's English texts by string id, for messages the command line prints. Generated at
// configure time from the English resource set, so the wording is defined once.
#pragma once

#include <string>
#include <vector>

namespace kovra::cli {

// The text of `stringId`, or "" when the English set has none.
std::string englishString(int stringId);

// `text` with its "%d" and "%s" placeholders filled from `values` in order.
std::string fillPlaceholders(const std::string& text, const std::vector<std::string>& values);

}  // namespace kovra::cli
