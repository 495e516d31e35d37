// A file written piece by piece that takes the place of the one at its path only once it is
// whole: until then an earlier file there is untouched, and a write given up leaves nothing.
// For output too long to hold in memory; replaceFileContents does the same for bytes in hand.
#pragma once

#include <string>
#include <string_view>

#include "files/atomic_file.h"

namespace kovra {

class FileReplacement {
public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // Gives the write up unless it was committed.
    ~FileReplacement();

    // Starts the new file beside `path`. A symbolic link is followed, so the file it names is
    // replaced and the link stays; a path naming anything but a regular file (a device, a
    // folder, a link to nowhere) is refused with CannotCreate.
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

}  // namespace kovra
