// Reads a whole file that must be a regular file of at most a given size, refusing anything else
// before reading it: the parameter sets and the saved captures are read this way.
#pragma once

#include <cstddef>
#include <string>

namespace kovra {

enum class BoundedReadStatus { Ok, CannotRead, TooLarge };

struct BoundedRead {
    BoundedReadStatus status = BoundedReadStatus::CannotRead;
    std::string bytes;  // the whole file when status is Ok
};

// A FIFO, device node or folder cannot read; a file over `limit` bytes, or one that grew past it
// while it was read, is too large.
BoundedRead readBoundedRegularFile(const std::string& path, std::size_t limit);

}  // namespace kovra
