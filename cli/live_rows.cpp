#include "cli/live_rows.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/english_strings.h"
#include "cli/output_file.h"

namespace kovra::cli {

namespace {

// The first line of the file at `fd`, read without moving its offset; as much of it as fits.
std::string firstLine(int fd, std::size_t limit) {
    std::string text(limit, '\0');
    const ssize_t got = ::pread(fd, text.data(), text.size(), 0);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    const std::size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

}  // namespace

LiveRows::LiveRows(ModelKind model) : rows_(model) {
    header_ = rows_.header([](uint32_t id) { return englishString(static_cast<int>(id)); });
    row_.reserve(1024);
}

LiveRows::~LiveRows() { close(); }

bool LiveRows::open(const std::string& path, bool append) {
    path_ = path;
    // A device, FIFO or folder is refused untouched, and a missing folder is told before linking.
    if (!outputPathUsable(path)) return false;
    // Appending reads the heading row first, to see that the columns are the same; a FIFO put
    // there since the check must not hold the run up.
    const int flags =
        O_CLOEXEC | O_CREAT | O_NONBLOCK | (append ? O_RDWR | O_APPEND : O_WRONLY | O_EXCL);
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ < 0) {
        if (errno == EEXIST) {
            std::fprintf(stderr, "%s exists; --append adds the rows to it.\n", path.c_str());
        } else {
            std::fprintf(stderr, "Could not open %s: %s.\n", path.c_str(), std::strerror(errno));
        }
        return false;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fprintf(stderr, "Could not use %s: it is not a regular file.\n", path.c_str());
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    created_ = !append;
    needsHeader_ = info.st_size == 0;
    if (!needsHeader_ && firstLine(fd_, header_.size() + 1) != header_) {
        std::fprintf(stderr, "Could not append to %s: its columns are not this model's rows.\n",
                     path.c_str());
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

void LiveRows::close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    if (created_ && counts_.rows == 0) ::unlink(path_.c_str());
}

void LiveRows::onLine(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    row_.clear();
    // The heading goes with the first row, so a run that gives no row leaves no file.
    if (needsHeader_) row_ = header_;
    const std::size_t before = row_.size();
    rows_.takeLine(line, row_, counts_);
    if (fd_ < 0 || writeFailed_ || row_.size() == before) return;
    const ssize_t written = ::write(fd_, row_.data(), row_.size());
    if (written != static_cast<ssize_t>(row_.size())) {
        writeFailed_ = true;
        return;
    }
    needsHeader_ = false;
}

}  // namespace kovra::cli
