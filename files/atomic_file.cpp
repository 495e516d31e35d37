#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kovra {
namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The file is closed whatever happened; true only when everything written reached the disk.
bool syncAndClose(int fd, bool written) {
    const bool ok = written && ::fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

// Only an existing file is rewritten: a file the folder would not let us create stays uncreated.
// It is cut to length after the new bytes are in, so an early failure spoils as little as it can.
FileWriteResult rewriteInPlace(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return FileWriteResult::CannotCreate;
    const bool written =
        writeAll(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    return syncAndClose(fd, written) ? FileWriteResult::Ok : FileWriteResult::CannotWrite;
}

}  // namespace

FileWriteResult replaceFileContents(const std::string& path, std::string_view bytes) {
    const std::string temporaryPath = path + "." + std::to_string(::getpid()) + ".tmp";
    // Exclusive and not through a link: nothing planted under the temporary name gets written.
    const int fd =
        ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM) return rewriteInPlace(path, bytes);
        return FileWriteResult::CannotCreate;
    }

    // A replaced file keeps the permissions its owner gave it.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);

    const bool ok = syncAndClose(fd, writeAll(fd, bytes)) &&
                    std::rename(temporaryPath.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporaryPath.c_str());
        return FileWriteResult::CannotWrite;
    }
    return FileWriteResult::Ok;
}

}  // namespace kovra
