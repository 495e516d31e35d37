/*
 * Tests saving and loading parameter sets as files. A save writes a model's whole table and puts
 * it in place by renaming. The tests check the result byte for byte against fixtures, check that a
 * replaced file keeps its permissions, that a symbolic link stays a link, and that no temporary is
 * left behind. A load reads each row's third column as a value and fills the table in row order.
 * It then pushes the shown values to the page, and refuses files or lines beyond fixed bounds.
 */
#include "params/param_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "params/decimal_text.h"
#include "support/fake_param_page.h"
#include "support/unprivileged.h"

namespace kovra {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a file that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the bytes are flushed and the file closed by the end of the
// statement.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs the save as an unprivileged user through runUnprivileged, which hands back an int, so the
// result crosses as its numeric value; nullopt means no such user was available.
std::optional<ParamFileResult> saveWithoutPrivileges(const fs::path& path, ModelKind model) {
    const std::optional<int> result =
        test::runUnprivileged([&] { return static_cast<int>(saveParamFile(path, model)); });
    if (!result) return std::nullopt;
    return static_cast<ParamFileResult>(*result);
}

class ParamFile : public testing::Test {
protected:
    void SetUp() override {
        test::clearParamValues();
        // The process id and test name keep concurrent runs and tests apart, and removing first
        // clears whatever an interrupted run left.
        folder_ = fs::temp_directory_path() /
                  ("kovra_param_file_" + std::to_string(::getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        fs::remove_all(folder_);
        test::clearParamValues();
    }

    fs::path folder_;
    test::FakeParamPage page_;
};

TEST_F(ParamFile, FreshTablesSaveByteForByte) {
    const struct {
        ModelKind model;
        const char* fixture;
    } cases[] = {{kModelRx11, "fresh_rx11.mon"}, {kModelRx12, "fresh_rx12.mon"}};
    for (const auto& c : cases) {
        const fs::path target = folder_ / c.fixture;
        // A save from freshly cleared tables must match the stored fixture exactly.
        ASSERT_EQ(saveParamFile(target, c.model), ParamFileResult::Ok);
        EXPECT_EQ(readBytes(target), readBytes(fs::path(KOVRA_PARAM_FIXTURES) / c.fixture))
            << c.fixture;
    }
}

TEST_F(ParamFile, SaveReplacesTheOldFileAndLeavesNoTemporary) {
    const fs::path target = folder_ / "set.mon";
    writeBytes(target, "an older, longer parameter set that must be replaced entirely\r\n");
    // The old file's owner-only read and write permissions must carry over to the file that
    // replaces it.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    paramTable(kModelRx12)[9].value = 127;
    ASSERT_EQ(saveParamFile(target, kModelRx12), ParamFileResult::Ok);
    EXPECT_EQ(readBytes(target), formatParamFile(kModelRx12));
    // Index 9 is address 39; its row carries the stored 127 and ends with the bounds 0 and 127
    // that RX12 gives that address.
    EXPECT_NE(readBytes(target).find("ID,127,127,0,127\r\n"), std::string::npos);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // A single entry left in the folder means no temporary file survived the save.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);

    // Through a link the named file takes the set; the link stays a link.
    const fs::path link = folder_ / "current.mon";
    fs::create_symlink(target, link);
    paramTable(kModelRx12)[9].value = 5;
    ASSERT_EQ(saveParamFile(link, kModelRx12), ParamFileResult::Ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(target), formatParamFile(kModelRx12));
}

TEST_F(ParamFile, FailedSavesReportAndKeepWhatStoodThere) {
    EXPECT_EQ(saveParamFile(folder_ / "missing" / "set.mon", kModelRx11),
              ParamFileResult::CannotOpen);
    // A folder in the way: the rename cannot replace it, and it must survive untouched.
    const fs::path blocked = folder_ / "blocked.mon";
    fs::create_directories(blocked / "inside");
    EXPECT_EQ(saveParamFile(blocked, kModelRx11), ParamFileResult::CannotWrite);
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    // Only blocked.mon remains, so the failed rename left no temporary behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);

    // A write-protected file in a folder open to all is not replaced.
    const fs::path kept = folder_ / "kept.mon";
    writeBytes(kept, "a set kept as it is\r\n");
    fs::permissions(kept, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The folder is opened to everyone so an unprivileged user could create a temporary there and
    // rename it; the save must still be refused because the file itself is read-only.
    fs::permissions(folder_, fs::perms::all);
    const std::optional<ParamFileResult> result = saveWithoutPrivileges(kept, kModelRx11);
    if (!result) GTEST_SKIP() << "no unprivileged user to save as";
    EXPECT_EQ(*result, ParamFileResult::CannotOpen);
    EXPECT_EQ(readBytes(kept), "a set kept as it is\r\n");
    // blocked.mon and kept.mon only: the refused save left no temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

TEST_F(ParamFile, DefaultNameCarriesModelAndLocalTime) {
    std::tm time{};
    // tm_year counts from 1900 and tm_mon from 0, so these fields print in the name as a
    // fourteen-digit stamp of year, month, day, hour, minute and second.
    time.tm_year = 2024 - 1900;
    time.tm_mon = 0;
    time.tm_mday = 31;
    time.tm_hour = 23;
    time.tm_min = 59;
    time.tm_sec = 59;
    EXPECT_EQ(defaultParamFileName("RX12(standard)", time),
              "Kovra_RX12(standard)_set parameter_20240131235959.mon");
}

// A file with a header and one row for address 30, the rest of the table left as it is.
TEST_F(ParamFile, RowValueIsTheThirdColumn) {
    // A single field is taken as the value and a missing third field gives 0. The results match
    // clamping the number to 32 bits, then keeping the low 16 bits as signed: 70000 - 65536 =
    // 4464, 40000 - 65536 = -25536, 2147483647 leaves 0xFFFF, which is -1, and -2147483648 leaves
    // 0.
    const struct {
        const char* row;
        int32_t value;
    } cases[] = {
        {"X,1,25,0,200", 25},
        {"X,,300", 300},
        {"X,7", 0},
        {"25", 25},
        {"abc", 0},
        {"X,0,-5,0,200", -5},
        {"X,0, +12", 12},
        {"X,0,70000", 4464},
        {"X,0,40000", -25536},
        {"X,0,12abc", 12},
        {"X,0,99999999999", -1},
        {"X,0,-99999999999", 0},
    };
    const fs::path file = folder_ / "row.mon";
    for (const auto& c : cases) {
        // Each case writes a new file holding one header line and one row, and the row always
        // lands on index 0, address 30.
        writeBytes(file, std::string("h\n") + c.row + "\n");
        ASSERT_EQ(loadParamFile(file, kModelRx11, page_), ParamFileResult::Ok);
        EXPECT_EQ(paramTable(kModelRx11)[0].value, c.value) << c.row;
        // The table, the page's shown values and the box text must all agree.
        EXPECT_EQ(page_.shownValues[0], c.value) << c.row;
        EXPECT_EQ(page_.editBoxes[0], std::to_string(c.value)) << c.row;
    }
}

TEST_F(ParamFile, SavedSetLoadsBackIntoTheOtherModelRowByRow) {
    // Index i gets 1000 + i so each row's place in the file can be recognised after loading.
    for (int i = 0; i < kParamCount; ++i) paramTable(kModelRx11)[i].value = 1000 + i;
    const fs::path file = folder_ / "rx11.mon";
    ASSERT_EQ(saveParamFile(file, kModelRx11), ParamFileResult::Ok);
    // Slots 4 and 9 are marked as having no value; after loading into RX12 only slot 4 stays that
    // way.
    page_.slotTexts[4] = "---";
    page_.slotTexts[9] = "---";

    ASSERT_EQ(loadParamFile(file, kModelRx12, page_), ParamFileResult::Ok);
    // Rows are applied by position, so the RX11 file gives every RX12 entry the same number.
    for (int i = 0; i < kParamCount; ++i) EXPECT_EQ(paramTable(kModelRx12)[i].value, 1000 + i);
    EXPECT_EQ(page_.shownValues[21], 1021);
    EXPECT_EQ(page_.shownValues[22], 1100);  // slot 22 is address 130
    EXPECT_EQ(page_.shownValues[38], 0);     // positions past the slots stay unused
    EXPECT_EQ(page_.editBoxes[9], "1009");   // address 39 is a real parameter on RX12
    EXPECT_EQ(page_.editBoxes[4], "---");    // addresses 34 to 36 never show a value
    EXPECT_EQ(page_.editBoxes[37], "1115");
    EXPECT_EQ(page_.fileLoaded, 1);
}

TEST_F(ParamFile, ShortFilesChangeOnlyTheirRows) {
    // The file has no row for index 1, so slot 1 goes on showing this 77 rather than the table's
    // 5.
    page_.shownValues[1] = 77;  // as an earlier load left it
    page_.slotTexts[9] = "---";
    paramTable(kModelRx11)[1].value = 5;
    const fs::path file = folder_ / "short.mon";
    // A header line and a single row for index 0.
    writeBytes(file, "120,\r\nA,9,9,0,200\r\n");
    ASSERT_EQ(loadParamFile(file, kModelRx11, page_), ParamFileResult::Ok);
    EXPECT_EQ(paramTable(kModelRx11)[0].value, 9);
    EXPECT_EQ(paramTable(kModelRx11)[1].value, 5);
    EXPECT_EQ(page_.editBoxes[0], "9");
    EXPECT_EQ(page_.editBoxes[1], "77");
    EXPECT_EQ(page_.editBoxes[9], "---");  // RX11 keeps address 39 off the page

    // Not even a header: no entry changes, yet the page shows shownValues and counts it loaded.
    writeBytes(file, "");
    // Reset so the count reflects this load alone.
    page_.fileLoaded = 0;
    ASSERT_EQ(loadParamFile(file, kModelRx11, page_), ParamFileResult::Ok);
    EXPECT_EQ(paramTable(kModelRx11)[0].value, 9);
    EXPECT_EQ(page_.editBoxes[1], "77");
    EXPECT_EQ(page_.fileLoaded, 1);
}

TEST_F(ParamFile, UnopenableFilesChangeNothing) {
    // A missing file and a directory both fail to open.
    for (const fs::path& path : {folder_ / "absent.mon", folder_}) {
        EXPECT_EQ(loadParamFile(path, kModelRx11, page_), ParamFileResult::CannotOpen);
    }
    EXPECT_EQ(page_.fileLoaded, 0);
    // Nothing was pushed to the page.
    EXPECT_EQ(page_.pushCount, 0);
}

// A file far beyond a parameter set's 4 KiB is refused before it is read whole (a 1 GiB file
// would otherwise be read into memory several times over); nothing of the page or table changes.
TEST_F(ParamFile, FilesBeyondTheBoundsOfAParameterSetAreRefusedUnread) {
    // A header plus one row setting address 30 to 25; any refusal leaves the table's 0.
    const std::string set = "120,\r\nX,0,25,0,200\r\n";
    // `set` followed by empty lines up to `size` bytes.
    const auto padded = [&](std::size_t size) {
        // For a size of kMaxParamFileBytes the result is exactly that many bytes, so
        // AtTheFileBound sits on the limit and JustOverTheFileBound one byte past it.
        return set + std::string(size - set.size(), '\n');
    };
    // LineOverTheBound's row is "X,0,25" plus kMaxParamLineBytes - 5 zeros, one byte longer than
    // LineAtTheBound's. LineAtTheBound pads with spaces to exactly kMaxParamLineBytes before the
    // line end, and its trailing spaces still read as 25.
    const struct {
        const char* name;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"OneGibibyte", set, false},  // grown to 1 GiB below
        {"JustOverTheFileBound", padded(kMaxParamFileBytes + 1), false},
        {"AtTheFileBound", padded(kMaxParamFileBytes), true},
        {"LineOverTheBound", "120,\r\nX,0,25" + std::string(kMaxParamLineBytes - 5, '0') + "\r\n",
         false},
        {"LineAtTheBound", "120,\r\nX,0,25" + std::string(kMaxParamLineBytes - 6, ' ') + "\r\n",
         true},
    };
    const fs::path file = folder_ / "bounds.mon";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case because a case that loads sets address 30 to 25.
        test::clearParamValues();
        page_.fileLoaded = 0;
        writeBytes(file, c.bytes);
        // Grown after writing, so the file holds the set followed by zero bytes up to 1 GiB.
        if (std::string(c.name) == "OneGibibyte") fs::resize_file(file, std::uintmax_t{1} << 30);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(loadParamFile(file, kModelRx11, page_),
                  c.loads ? ParamFileResult::Ok : ParamFileResult::CannotOpen);
        // The time bound shows the refusal comes before the whole file is read.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(paramTable(kModelRx11)[0].value, c.loads ? 25 : 0);
        EXPECT_EQ(page_.fileLoaded, c.loads ? 1 : 0);
    }
}

TEST(DecimalText, CharacterCheckOfSlotTexts) {
    // Only digits with at most one leading minus pass, so "" and "-" are accepted while spaces,
    // '+', exponents, hex and the full-width digit are not.
    for (const char* good : {"", "-", "0", "-0", "007", "7000", "99999999999", "-12"}) {
        EXPECT_TRUE(isSignedDigitText(good)) << good;
    }
    for (const char* bad : {" 12", "12 ", "+5", "--1", "1-", "1e3", "0x10", "１"}) {
        EXPECT_FALSE(isSignedDigitText(bad)) << bad;
    }
    EXPECT_EQ(parseDecimalSaturated("2147483647"), 2147483647);
    EXPECT_EQ(parseDecimalSaturated("2147483648"), 2147483647);
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int.
    EXPECT_EQ(parseDecimalSaturated("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(parseDecimalSaturated("-2147483649"), -2147483647 - 1);
    EXPECT_EQ(parseDecimalSaturated("-"), 0);
    EXPECT_EQ(parseDecimalSaturated("-0"), 0);
}

}  // namespace
}  // namespace kovra
