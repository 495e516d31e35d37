#include "link/log_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kovra {

namespace {

// Large reads keep the system calls few; the block is many times the longest line kept.
constexpr std::size_t kBlockBytes = 1 << 20;

}  // namespace

LogLineReader::LogLineReader(int fd) : fd_(fd), buffer_(kBlockBytes) {}

bool LogLineReader::refill() {
    if (atEnd_) return false;
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    while (end_ < buffer_.size()) {
        const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            failed_ = got < 0;
            atEnd_ = true;
            break;
        }
        end_ += static_cast<std::size_t>(got);
        // One read's worth is enough to go on with; a pipe hands out little at a time.
        break;
    }
    return end_ > 0;
}

bool LogLineReader::next(std::string_view& line, LineFault& fault) {
    bool tooLong = false;
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const auto* feed = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        if (feed != nullptr) {
            const auto length = static_cast<std::size_t>(feed - start);
            begin_ += length + 1;
            tooLong = tooLong || length > kMaxLogLineBytes;
            line = tooLong ? std::string_view() : std::string_view(start, length);
            fault = tooLong ? LineFault::TooLong : LineFault::None;
            return true;
        }
        if (end_ - begin_ > kMaxLogLineBytes) {
            // Far too long for a log line: drop what there is and look for its end.
            tooLong = true;
            begin_ = end_;
        }
        const std::size_t before = end_ - begin_;
        if (!refill() || end_ - begin_ == before) {
            if (end_ == begin_ && !tooLong) return false;
            line = tooLong ? std::string_view()
                           : std::string_view(buffer_.data() + begin_, end_ - begin_);
            fault = tooLong ? LineFault::TooLong : LineFault::CutOff;
            begin_ = end_;
            return true;
        }
    }
}

}  // namespace kovra
