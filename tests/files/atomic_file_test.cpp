/*
 * Checks replaceFileContents and checkOutputPath against real folders and files, saving as an
 * unprivileged user through test::runUnprivileged and skipping when no such user is available. A
 * folder with kRootsFolder permissions refuses new files to that user, and a file chowned to
 * test::kNobody is one the user may write; other files stay root's. Inode numbers tell a replaced
 * file from one rewritten in place, and counting a folder's entries shows whether a temporary file
 * was left behind. Symbolic links, non-regular files and a write that fails part way each have a
 * test of their own.
 */
#include "files/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;

// Open to everyone, writable by root alone.
constexpr fs::perms kRootsFolder = fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec;

// Zero when stat fails, as for a missing file; the replace case relies on that to skip its inode
// comparison.
ino_t inodeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Counts every entry of `folder`, hidden ones included, so a leftover temporary file under any
// name raises the count.
std::size_t entriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Each case saves as an ordinary user into a folder that does or does not let that user create
// files, over a file that is missing, writable by the user, or not.
TEST(AtomicFile, ReplacesThroughATemporaryFileOrInPlaceWhereTheFolderRefusesOne) {
    enum class Target { Missing, UserWritable, Protected };
    enum class Way { Replaced, InPlace, Untouched };
    const struct {
        const char* name;
        bool folderWritable;
        Target target;
        FileWriteResult result;
        Way way;
    } cases[] = {
        {"WritableFolder", true, Target::UserWritable, FileWriteResult::Ok, Way::Replaced},
        {"WritableFolderNewFile", true, Target::Missing, FileWriteResult::Ok, Way::Replaced},
        {"ReadOnlyFolder", false, Target::UserWritable, FileWriteResult::Ok, Way::InPlace},
        {"ReadOnlyFolderNewFile", false, Target::Missing, FileWriteResult::CannotCreate,
         Way::Untouched},
        {"ReadOnlyFolderProtectedFile", false, Target::Protected, FileWriteResult::CannotCreate,
         Way::Untouched},
    };
    // Longer than newBytes, so a rewrite in place that did not shorten the file would leave a tail
    // and fail the exact comparison.
    const std::string oldBytes = "an older set, longer than the new one, that must not linger\r\n";
    const std::string newBytes = "the new set\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        // The TempDir itself becomes root's and is open to the unprivileged user only for reading
        // and passing through, so that user can reach `folder` but cannot create files beside it.
        fs::permissions(dir.file(""), kRootsFolder);
        const fs::path folder = dir.file("folder");
        fs::create_directories(folder);
        const fs::path target = folder / "set.mon";
        if (c.target != Target::Missing) {
            std::ofstream(target, std::ios::binary) << oldBytes;
            if (c.target == Target::UserWritable) {
                // Handing the file to the unprivileged user needs the test to run as root; a
                // Protected file stays root's and cannot be written by that user.
                ASSERT_EQ(::chown(target.c_str(), test::kNobody, test::kNobody), 0);
            }
        }
        // fs::perms::all lets the unprivileged user create a temporary file in `folder`;
        // kRootsFolder leaves rewriting an existing writable file as the only way to save.
        fs::permissions(folder, c.folderWritable ? fs::perms::all : kRootsFolder);
        const ino_t before = inodeOf(target);

        const std::optional<int> result = test::runUnprivileged(
            [&] { return static_cast<int>(replaceFileContents(target, newBytes)); });
        if (!result) GTEST_SKIP() << "no unprivileged user to save as";

        EXPECT_EQ(static_cast<FileWriteResult>(*result), c.result);
        // After any case the folder holds the target alone, or nothing when no target exists.
        EXPECT_EQ(entriesIn(folder), fs::exists(target) ? 1u : 0u)
            << "a temporary file was left behind";
        switch (c.way) {
            case Way::Replaced:
                EXPECT_EQ(test::readWholeFile(target), newBytes);
                // before is zero for a new file, so only a replaced existing file is checked for a
                // different inode.
                if (before != 0) {
                    EXPECT_NE(inodeOf(target), before);
                }
                break;
            case Way::InPlace:
                EXPECT_EQ(test::readWholeFile(target), newBytes);
                // The same inode shows the existing file was overwritten rather than swapped for
                // another.
                EXPECT_EQ(inodeOf(target), before);
                break;
            case Way::Untouched:
                if (c.target == Target::Missing) {
                    EXPECT_FALSE(fs::exists(target));
                } else {
                    EXPECT_EQ(test::readWholeFile(target), oldBytes);
                }
                break;
        }
    }
}

TEST(AtomicFile, MissingFolderIsRefused) {
    test::TempDir dir;
    EXPECT_EQ(replaceFileContents(dir.file("missing/set.mon"), "x"), FileWriteResult::CannotCreate);
}

// The error_code overload yields a not-found status instead of throwing when the path is missing.
bool isSymlink(const fs::path& path) {
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path, error));
}

TEST(AtomicFile, ASymbolicLinkIsWrittenThroughAndStays) {
    const struct {
        const char* name;
        const char* linkTarget;  // relative to the link's folder unless absolute
        bool targetExists;
    } cases[] = {
        {"Relative", "real.csv", true},
        {"Absolute", nullptr, true},  // the real file's absolute path
        {"ChainOfTwo", "middle.csv", true},
        {"Dangling", "real.csv", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempDir dir;
        const fs::path real = dir.file("real.csv");
        if (c.targetExists) std::ofstream(real, std::ios::binary) << "old";
        // Absolute has no linkTarget and points at the real file's full path; the other cases use
        // their relative target.
        fs::create_symlink(c.linkTarget ? fs::path(c.linkTarget) : real, dir.file("link.csv"));
        // middle.csv is made after link.csv, so link.csv leads to middle.csv, which leads to
        // real.csv: a chain of two.
        if (std::string(c.name) == "ChainOfTwo")
            fs::create_symlink("real.csv", dir.file("middle.csv"));

        EXPECT_EQ(checkOutputPath(dir.file("link.csv")), FileWriteResult::Ok);
        EXPECT_EQ(replaceFileContents(dir.file("link.csv"), "new"), FileWriteResult::Ok);
        // The link must still be a link after the save, and the real file must receive the bytes
        // without becoming a link itself; in Dangling the save creates real.csv.
        EXPECT_TRUE(isSymlink(dir.file("link.csv")));
        EXPECT_EQ(test::readWholeFile(real), "new");
        EXPECT_FALSE(isSymlink(real));
    }
}

// A socket bound at `path`; its descriptor, to close at the end.
int bindSocket(const fs::path& path) {
    // The address is value-initialised and strncpy copies at most one byte less than sun_path's
    // size, so the path stays terminated.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return fd;
}

TEST(AtomicFile, OnlyARegularFileIsEverReplaced) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::file_type type;
    } cases[] = {
        {"Fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0666); }, fs::file_type::fifo},
        {"Folder", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory},
        {"Socket", [](const fs::path& p) { ::close(bindSocket(p)); }, fs::file_type::socket},
        // The null device through a link: a save there must not swap the system's device.
        {"LinkToDevice", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
         fs::file_type::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempDir dir;
        const fs::path target = dir.file("out.csv");
        c.make(target);
        ASSERT_EQ(fs::symlink_status(target).type(), c.type);

        // Both calls refuse each kind, and the checks after them show the entry kept its type and
        // no temporary file was made beside it.
        EXPECT_EQ(checkOutputPath(target), FileWriteResult::NotRegularFile);
        EXPECT_EQ(replaceFileContents(target, "new"), FileWriteResult::NotRegularFile);
        EXPECT_EQ(fs::symlink_status(target).type(), c.type);
        EXPECT_EQ(entriesIn(dir.file("")), 1u) << "a temporary file was left behind";
    }
    // Following /dev/null shows the device the link pointed at is still a character device.
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

// Runs `step` in a process of its own, so limits it sets end with it.
int inOwnProcess(const std::function<int()>& step) {
    // The child exits with step's result, so only its low eight bits reach the parent; 98 marks a
    // child that did not exit normally.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(step());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

// The folder refuses new files, so the file is rewritten in place; the disk fills part way
// through the longer new contents (a file size limit plays the full disk).
TEST(AtomicFile, AnInPlaceWriteThatFailsPutsTheOldBytesBack) {
    const std::string oldBytes = "an older set that must survive\r\n";
    const std::string newBytes(4096, 'n');
    test::TempDir dir;
    fs::permissions(dir.file(""), kRootsFolder);
    const fs::path folder = dir.file("folder");
    fs::create_directories(folder);
    const fs::path target = folder / "set.mon";
    std::ofstream(target, std::ios::binary) << oldBytes;
    ASSERT_EQ(::chown(target.c_str(), test::kNobody, test::kNobody), 0);
    fs::permissions(folder, kRootsFolder);
    const ino_t before = inodeOf(target);

    const std::optional<int> result = test::runUnprivileged([&] {
        return inOwnProcess([&] {
            ::signal(SIGXFSZ, SIG_IGN);  // a plain failed write, as a full disk gives
            // A 1024-byte limit lets only part of the 4096 new bytes through, so the write fails
            // after changing the file; the save must then restore the old 32 bytes.
            const rlimit limit{1024, 1024};
            // A failed setrlimit returns 97 without attempting the save.
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 97;
            return static_cast<int>(replaceFileContents(target, newBytes));
        });
    });
    if (!result) GTEST_SKIP() << "no unprivileged user to save as";

    // The old bytes under the same inode show the file was rewritten in place and then put back,
    // not replaced.
    EXPECT_EQ(*result, static_cast<int>(FileWriteResult::CannotWrite));
    EXPECT_EQ(test::readWholeFile(target), oldBytes);
    EXPECT_EQ(inodeOf(target), before);
}

TEST(AtomicFile, OutputPathCheckFindsWhatTheSaveWouldMeetAndCreatesNothing) {
    const struct {
        const char* name;
        bool folderWritable;
        bool fileThere;  // owned by the unprivileged user
        FileWriteResult result;
    } cases[] = {
        {"NewFile", true, false, FileWriteResult::Ok},
        {"ReadOnlyFolderWritableFile", false, true, FileWriteResult::Ok},
        {"ReadOnlyFolderNewFile", false, false, FileWriteResult::CannotCreate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        fs::permissions(dir.file(""), kRootsFolder);
        const fs::path folder = dir.file("folder");
        fs::create_directories(folder);
        const fs::path target = folder / "set.mon";
        if (c.fileThere) {
            std::ofstream(target, std::ios::binary) << "old";
            ASSERT_EQ(::chown(target.c_str(), test::kNobody, test::kNobody), 0);
        }
        fs::permissions(folder, c.folderWritable ? fs::perms::all : kRootsFolder);
        const std::optional<int> result =
            test::runUnprivileged([&] { return static_cast<int>(checkOutputPath(target)); });
        if (!result) GTEST_SKIP() << "no unprivileged user to save as";
        EXPECT_EQ(static_cast<FileWriteResult>(*result), c.result);
        // Only the file placed by the case, if any, may be in the folder: the check creates
        // nothing, not even a probe file.
        EXPECT_EQ(entriesIn(folder), c.fileThere ? 1u : 0u);
        if (c.fileThere) {
            EXPECT_EQ(test::readWholeFile(target), "old");
        }
    }
    test::TempDir dir;
    // Run as the test's own user: a missing folder is refused as CannotCreate without being made.
    EXPECT_EQ(checkOutputPath(dir.file("missing/set.mon")), FileWriteResult::CannotCreate);
}

}  // namespace
}  // namespace kovra
