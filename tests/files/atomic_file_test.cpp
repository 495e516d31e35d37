#include "files/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

ino_t inodeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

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
    const std::string oldBytes = "an older set, longer than the new one, that must not linger\r\n";
    const std::string newBytes = "the new set\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        fs::permissions(dir.file(""), kRootsFolder);
        const fs::path folder = dir.file("folder");
        fs::create_directories(folder);
        const fs::path target = folder / "set.mon";
        if (c.target != Target::Missing) {
            std::ofstream(target, std::ios::binary) << oldBytes;
            if (c.target == Target::UserWritable) {
                ASSERT_EQ(::chown(target.c_str(), test::kNobody, test::kNobody), 0);
            }
        }
        fs::permissions(folder, c.folderWritable ? fs::perms::all : kRootsFolder);
        const ino_t before = inodeOf(target);

        const std::optional<int> result = test::runUnprivileged(
            [&] { return static_cast<int>(replaceFileContents(target, newBytes)); });
        if (!result) GTEST_SKIP() << "no unprivileged user to save as";

        EXPECT_EQ(static_cast<FileWriteResult>(*result), c.result);
        EXPECT_EQ(entriesIn(folder), fs::exists(target) ? 1u : 0u)
            << "a temporary file was left behind";
        switch (c.way) {
            case Way::Replaced:
                EXPECT_EQ(test::readWholeFile(target), newBytes);
                if (before != 0) {
                    EXPECT_NE(inodeOf(target), before);
                }
                break;
            case Way::InPlace:
                EXPECT_EQ(test::readWholeFile(target), newBytes);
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

}  // namespace
}  // namespace kovra
