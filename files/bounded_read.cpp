#include "files/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kovra {

BoundedRead readBoundedRegularFile(const std::string& path, std::size_t limit) {
    BoundedRead result;
    // Non-blocking, so a named pipe or a device node cannot stall the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return result;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return result;
    }
    if (static_cast<std::size_t>(info.st_size) > limit) {
        ::close(fd);
        result.status = BoundedReadStatus::TooLarge;
        return result;
    }
    // One byte more than the limit tells a file that grew since fstat.
    std::string bytes(limit + 1, '\0');
    std::size_t size = 0;
    while (size < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return result;
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (size > limit) {
        result.status = BoundedReadStatus::TooLarge;
        return result;
    }
    bytes.resize(size);
    result.status = BoundedReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace kovra
