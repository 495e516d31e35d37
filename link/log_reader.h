// The lines of a log file, read in large blocks into one fixed buffer: memory stays the same
// whatever the file's length, and a line longer than a log line can be is passed over as a fault
// instead of being kept.
#pragma once

#include <string_view>
#include <vector>

#include "link/log_line.h"

namespace kovra {

class LogLineReader {
public:
    // Reads from `fd`, which stays the caller's.
    explicit LogLineReader(int fd);

    // The next line, without its line feed, and what is wrong with it as a line: TooLong (its
    // text is then empty), CutOff for a last line that has no line feed (the file ends inside
    // it), otherwise None. False at the end of the file or on a read error.
    bool next(std::string_view& line, LineFault& fault);
    // True when reading stopped on an error rather than at the end.
    bool failed() const { return failed_; }

private:
    // Moves what is left to the front and reads after it; false when nothing more came.
    bool refill();

    int fd_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;  // first byte not yet handed out
    std::size_t end_ = 0;    // end of the bytes read
    bool atEnd_ = false;
    bool failed_ = false;
};

}  // namespace kovra
