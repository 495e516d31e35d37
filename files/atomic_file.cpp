#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

namespace kovra {
namespace {

// As many links in a chain as the kernel follows itself before it gives up.
constexpr int kMaxLinkHops = 40;

// The file `path` leads to through any symbolic links (which may not exist yet), or nothing for
// a chain that loops or cannot be read.
std::optional<std::string> followLinks(std::string path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
        target.resize(static_cast<std::size_t>(length));
        if (target.front() != '/') {
            const std::size_t slash = path.rfind('/');
            if (slash != std::string::npos) target = path.substr(0, slash + 1) + target;
        }
        path = std::move(target);
    }
    return std::nullopt;
}

// True when something other than a regular file stands at `path` (no symbolic link by now).
bool holdsNonRegularFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

bool writeAllAt(int fd, std::string_view bytes) {
    off_t offset = 0;
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

std::optional<std::string> readAll(int fd, off_t size) {
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

// The file is closed whatever happened; true only when everything written reached the disk.
bool syncAndClose(int fd, bool written) {
    const bool ok = written && ::fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

// Only an existing file is rewritten: a file the folder would not let us create stays uncreated.
// Its old bytes are read first, so a write that fails part way (a full disk) can put them back:
// they fit where they stood.
FileWriteResult rewriteInPlace(const std::string& path, std::string_view bytes) {
    // Not blocking: a FIFO put there since the check must not hold the save up.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP ? FileWriteResult::NotRegularFile : FileWriteResult::CannotCreate;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileWriteResult::NotRegularFile;
    }
    const std::optional<std::string> old = readAll(fd, info.st_size);
    if (!old) {
        ::close(fd);
        return FileWriteResult::CannotWrite;
    }
    if (writeAllAt(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
        ::fsync(fd) == 0) {
        return ::close(fd) == 0 ? FileWriteResult::Ok : FileWriteResult::CannotWrite;
    }
    const bool restored =
        writeAllAt(fd, *old) && ::ftruncate(fd, static_cast<off_t>(old->size())) == 0;
    syncAndClose(fd, restored);
    return FileWriteResult::CannotWrite;
}

std::string temporaryPathFor(const std::string& target) {
    return target + "." + std::to_string(::getpid()) + ".tmp";
}

// The file a save writes: the end of any symbolic links, a regular file or nothing yet.
FileWriteResult resolveTarget(const std::string& path, std::string& target) {
    const std::optional<std::string> resolved = followLinks(path);
    if (!resolved) return FileWriteResult::CannotCreate;
    if (holdsNonRegularFile(*resolved)) return FileWriteResult::NotRegularFile;
    target = *resolved;
    return FileWriteResult::Ok;
}

// Exclusive and not through a link: nothing planted under the temporary name gets written.
int openTemporary(const std::string& temporaryPath, mode_t mode) {
    return ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  mode);
}

// A replaced file keeps the permissions its owner gave it.
void keepPermissions(int fd, const std::string& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
}

// Puts the written temporary file in the target's place. The target is looked at again just
// before the rename, which would swap a node put there meanwhile.
FileWriteResult putInPlace(int fd, bool written, const std::string& temporaryPath,
                           const std::string& target) {
    const bool synced = syncAndClose(fd, written);
    const bool regular = !holdsNonRegularFile(target);
    if (synced && regular && std::rename(temporaryPath.c_str(), target.c_str()) == 0) {
        return FileWriteResult::Ok;
    }
    ::unlink(temporaryPath.c_str());
    return regular ? FileWriteResult::CannotWrite : FileWriteResult::NotRegularFile;
}

}  // namespace

FileWriteResult replaceFileContents(const std::string& path, std::string_view bytes) {
    std::string target;
    if (const FileWriteResult found = resolveTarget(path, target); found != FileWriteResult::Ok) {
        return found;
    }
    const std::string temporaryPath = temporaryPathFor(target);
    const int fd = openTemporary(temporaryPath, 0666);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM) return rewriteInPlace(target, bytes);
        return FileWriteResult::CannotCreate;
    }
    keepPermissions(fd, target);
    return putInPlace(fd, writeAllAt(fd, bytes), temporaryPath, target);
}

FileReplacement::~FileReplacement() { abandon(); }

FileWriteResult FileReplacement::begin(const std::string& path) {
    abandon();
    if (const FileWriteResult found = resolveTarget(path, target_); found != FileWriteResult::Ok) {
        return found;
    }
    temporary_ = temporaryPathFor(target_);
    fd_ = openTemporary(temporary_, 0666);
    if (fd_ < 0) {
        temporary_.clear();
        return FileWriteResult::CannotCreate;
    }
    failed_ = false;
    keepPermissions(fd_, target_);
    return FileWriteResult::Ok;
}

bool FileReplacement::write(std::string_view bytes) {
    while (fd_ >= 0 && !failed_ && !bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            failed_ = true;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return fd_ >= 0 && !failed_;
}

FileWriteResult FileReplacement::commit() {
    if (fd_ < 0) return FileWriteResult::CannotWrite;
    const FileWriteResult result = putInPlace(fd_, !failed_, temporary_, target_);
    fd_ = -1;
    temporary_.clear();
    return result;
}

void FileReplacement::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

FileWriteResult checkOutputPath(const std::string& path) {
    std::string target;
    if (const FileWriteResult found = resolveTarget(path, target); found != FileWriteResult::Ok) {
        return found;
    }
    // The save's two ways, tried without writing: a new file beside the target, else the
    // existing file itself.
    const std::string temporaryPath = temporaryPathFor(target);
    const int fd = openTemporary(temporaryPath, 0600);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(temporaryPath.c_str());
        return FileWriteResult::Ok;
    }
    if (errno != EACCES && errno != EPERM) return FileWriteResult::CannotCreate;
    const int existing = ::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (existing < 0) return FileWriteResult::CannotCreate;
    ::close(existing);
    return FileWriteResult::Ok;
}

}  // namespace kovra
