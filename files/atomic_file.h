// Replaces a file's contents in one step: the new bytes go to a temporary file beside the
// target, which is then renamed over it, so a failed save never leaves half a file where a good
// one stood. A folder that refuses new files can still hold a file its user may write: that file
// is then rewritten in place, as a plain save would.
#pragma once

#include <string>
#include <string_view>

namespace kovra {

enum class FileWriteResult {
    Ok,
    CannotCreate,  // the folder is missing, or refuses new files and the target cannot be written
    CannotWrite,   // writing, flushing or the final rename failed; the target is unchanged,
                   // except after a failed write in place
};

FileWriteResult replaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace kovra
