// The receive thread's reader of activeLink: one read takes every character waiting on the line,
// and readExact is served from them, so a frame costs at most one system call instead of one per
// field. Time-outs and interruption are those of the link's own readExact.
#pragma once

#include <array>
#include <cstddef>

#include "link/byte_reader.h"

namespace kovra {

class BufferedLinkReader : public ByteReader {
public:
    std::size_t readExact(char* buffer, std::size_t count) override;

private:
    // Characters read from the line and not yet handed out: pending_[begin_, end_).
    std::array<char, 4096> pending_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;

    std::size_t takePending(char* buffer, std::size_t count);
};

}  // namespace kovra
