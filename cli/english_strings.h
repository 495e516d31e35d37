// The program's English texts by string id, for messages the command line prints. Generated at
// configure time from the English resource set, so the wording is defined once.
#pragma once

#include <string>

namespace kovra::cli {

// The text of `stringId`, or "" when the English set has none.
std::string englishString(int stringId);

}  // namespace kovra::cli
