// The files a command writes its results to: checked before the run whose results they hold,
// and a failed save told in one wording.
#pragma once

#include <string>

#include "files/atomic_file.h"

namespace kovra::cli {

// True when `path` can take the command's output; otherwise says why on stderr and returns
// false, and the command leaves with kExitFileFailed before it links.
bool outputPathUsable(const std::string& path);

// Says on stderr why saving to `path` failed.
void reportWriteFailure(FileWriteResult result, const std::string& path);

}  // namespace kovra::cli
