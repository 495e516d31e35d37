/*
 * Gives the commands one check and one wording for output files. outputPathUsable runs
 * checkOutputPath before a run and reports any failure through reportWriteFailure, which later
 * save failures share.
 */
#include "cli/output_file.h"

#include <cstdio>

namespace kovra::cli {

bool outputPathUsable(const std::string& path) {
    const FileWriteResult check = checkOutputPath(path);
    if (check == FileWriteResult::Ok) return true;
    reportWriteFailure(check, path);
    return false;
}

void reportWriteFailure(FileWriteResult result, const std::string& path) {
    // A FileWriteResult value outside the switch still prints the line, with an empty reason.
    const char* why = "";
    switch (result) {
        case FileWriteResult::Ok:
            return;
        case FileWriteResult::CannotCreate:
            why = "the folder is missing or not writable, and no writable file is there";
            break;
        case FileWriteResult::CannotWrite:
            why = "writing it failed; an earlier file there is unchanged";
            break;
        case FileWriteResult::NotRegularFile:
            why =
                "it is a device, FIFO, socket or folder, not a regular file; it was left as it is";
            break;
    }
    std::fprintf(stderr, "Could not save %s: %s.\n", path.c_str(), why);
}

}  // namespace kovra::cli
