// Replaces a file's contents in one step: the new bytes go to a temporary file beside the
// target, which is then renamed over it, so a failed save never leaves half a file where a good
// one stood.
#pragma once

#include <string>
#include <string_view>

namespace kovra {

enum class FileWriteResult {
    Ok,
    CannotCreate,  // the folder is missing or not writable
    CannotWrite,   // writing, flushing or the final rename failed; the target is unchanged
};

FileWriteResult replaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace kovra
