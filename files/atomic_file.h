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

// A file written piece by piece that takes the place of the one at `path` only once it is whole,
// for output too long to hold in memory: until then an earlier file there is untouched, and a
// write given up leaves nothing. Links and non-regular files are met as replaceFileContents
// meets them; a folder that refuses new files refuses this too, as a stream cannot be put back.
class FileReplacement {
public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // Gives the write up unless it was committed.
    ~FileReplacement();

    // Starts the new file beside the file `path` leads to.
    FileWriteResult begin(const std::string& path);
    // False once any write has failed; the rest are then skipped.
    bool write(std::string_view bytes);
    // Puts the new file in place; on failure the earlier file is as it was.
    FileWriteResult commit();
    // Removes the new file; the earlier one stays.
    void abandon();

private:
    int fd_ = -1;
    bool failed_ = false;
    std::string target_;
    std::string temporary_;
};

// Whether a save to `path` could go ahead, told before any work whose result it would hold:
// Ok, or the result the save would give for a reason known now. Creates nothing.
FileWriteResult checkOutputPath(const std::string& path);

}  // namespace kovra
