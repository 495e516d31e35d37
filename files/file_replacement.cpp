/*
 * Streams output into a temporary file named after the target plus the process id and ".tmp". On
 * commit it renames that file over the target, so the target changes only when every write, the
 * fsync and the close succeed. begin comes first, then any number of writes. Either commit or
 * abandon ends the attempt, and the destructor abandons one still open. A failed write only sets
 * failed_, so the failure surfaces at commit.
 */
#include "files/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace kovra {

FileReplacement::~FileReplacement() { abandon(); }

FileWriteResult FileReplacement::begin(const std::string& path) {
    abandon();
    target_ = path;
    struct stat link {};
    // lstat tells whether anything stands at the path. stat then follows any link, so a dangling
    // link or a link to a non-regular file is refused.
    if (::lstat(path.c_str(), &link) == 0) {
        struct stat named {};
        if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) {
            return FileWriteResult::CannotCreate;
        }
        if (S_ISLNK(link.st_mode)) {
            char resolved[PATH_MAX];
            // The link's resolved path becomes the target, so the rename replaces the file it
            // names and the link itself stays.
            if (::realpath(path.c_str(), resolved) == nullptr) return FileWriteResult::CannotCreate;
            target_ = resolved;
        }
    } else if (errno != ENOENT) {
        // Only a missing path may go on, to create a new file; any other lstat error is refused.
        return FileWriteResult::CannotCreate;
    }
    temporary_ = target_ + "." + std::to_string(::getpid()) + ".tmp";
    // Exclusive and not through a link: nothing planted under the temporary name gets written.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) return FileWriteResult::CannotCreate;
    failed_ = false;
    // A replaced file keeps the permissions its owner gave it.
    struct stat existing {};
    // With no existing target the temporary keeps mode 0666 less the umask.
    if (::stat(target_.c_str(), &existing) == 0) ::fchmod(fd_, existing.st_mode & 07777);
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
    // After a failed write the fsync is skipped, but the descriptor is still closed below.
    const bool synced = !failed_ && ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    // A failure at any step unlinks the temporary, so the target is left untouched.
    if (!synced || !closed || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return FileWriteResult::CannotWrite;
    }
    temporary_.clear();
    return FileWriteResult::Ok;
}

void FileReplacement::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace kovra
