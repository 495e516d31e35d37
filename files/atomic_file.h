// Replaces a file's contents in one step: the new bytes go to a temporary file beside the
// target, which is then renamed over it, so a failed save never leaves half a file where a good
// one stood. A folder that refuses new files can still hold a file its user may write: that file
// is then rewritten in place, its old bytes kept aside and put back when the write fails.
//
// A symbolic link is followed to the file it names, which is written while the link stays. Only
// a regular file is ever replaced: a device node, FIFO, socket or folder is refused untouched.
#pragma once

#include <string>
#include <string_view>

namespace kovra {

enum class FileWriteResult {
    Ok,
    CannotCreate,    // the folder is missing, or refuses new files and the target cannot be
                     // written
    CannotWrite,     // writing, flushing or the final rename failed; the target is unchanged
    NotRegularFile,  // the path names a device, FIFO, socket or folder; nothing was touched
};

FileWriteResult replaceFileContents(const std::string& path, std::string_view bytes);

// Whether a save to `path` could go ahead, told before any work whose result it would hold:
// Ok, or the result the save would give for a reason known now. Creates nothing.
FileWriteResult checkOutputPath(const std::string& path);

}  // namespace kovra
