/*
 * Checks the communication log's line formats and its file handling: formatSendLine and
 * formatTelemetryLine turn frames into text lines stamped with a LogTime, sendLineTimesMs reads
 * the send times back, and CommLog opens, appends to and closes a file, with logOpen showing
 * whether it is open. Lines are compared character for character, including under a decimal-comma
 * locale and while two threads write during a close.
 */
#include "link/comm_log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/decimal_comma_locale.h"
#include "support/local_time.h"
#include "support/temp_dir.h"

namespace kovra {
namespace {

// Hour 23, minute 5, second 9 and millisecond 7, printed as 23:05:09.007 on every line below.
const LogTime kTime{23, 5, 9, 7};

TEST(CommLogLines, SendLinesTakeTheirValuesBackFromTheFrame) {
    const struct {
        uint8_t control;
        int16_t speed1, speed2;
        const char* line;
    } cases[] = {
        {0x80, 0, 0, "S,23:05:09.007, 0x8C,128,0,0\n"},
        {0x01, 1000, -1000, "S,23:05:09.007, 0x8C,1,1000,-1000\n"},
        {0x29, -32768, 32767, "S,23:05:09.007, 0x8C,41,-32768,32767\n"},
    };
    for (const auto& c : cases) {
        // Each send line is typed 0x8C and carries the control in decimal, so 0x29 becomes 41,
        // followed by both speeds as signed values.
        EXPECT_EQ(formatSendLine(kTime, buildMotionCommand(c.control, c.speed1, c.speed2)), c.line);
    }
}

TEST(CommLogLines, SendLineTimesAreReadBackInMillisecondsSinceMidnight) {
    const std::string log = formatSendLine(kTime, buildMotionCommand(0, 0, 0)) +
                            "R,23:05:09.011, 0xA3,100,-100\n" +
                            formatSendLine(LogTime{0, 0, 0, 0}, buildMotionCommand(1, 5, 5)) +
                            "S,23:59:59.999, 0x8C,0,0,0";  // a last line without its line feed
    // Only S lines count, the last one even without its line feed: 23:05:09.007 gives 23×3,600,000
    // + 5×60,000 + 9×1,000 + 7 = 83,109,007 ms.
    EXPECT_EQ(sendLineTimesMs(log), (std::vector<int32_t>{83'109'007, 0, 86'399'999}));
}

TEST(CommLogLines, TelemetryLinesByType) {
    const struct {
        TelemetryFrame frame;
        const char* line;
    } cases[] = {
        {{0xA1, 0x0009, 2400}, "R,23:05:09.007, 0xA1,1,0,0,1,0,0,0,0,24.00\n"},
        {{0xA1, 0xFF80, 1}, "R,23:05:09.007, 0xA1,0,0,0,0,0,0,0,1,0.01\n"},
        {{0xA2, 0x8001, 0xC002},  // bits 14 and 15 of word 2 carry nothing
         "R,23:05:09.007, 0xA2,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,1,0,0,0,0,0,0,0,0,0,0,0,0\n"},
        {{0xA3, 0xFFFF, 1500}, "R,23:05:09.007, 0xA3,-1,1500\n"},
        {{0xA4, 0xFFFF, 0}, "R,23:05:09.007, 0xA4,65535,0\n"},
        {{0xA5, 25, 65535}, "R,23:05:09.007, 0xA5,2.5,6553.5\n"},
        {{0xA6, 1, 65535}, "R,23:05:09.007, 0xA6,0.01,655.35\n"},
    };
    // For 0xA1 the low eight bits of the first word come first, so 0x0009 gives 1,0,0,1,0,0,0,0,
    // then the second word over 100 with two decimals. 0xA2 gives 16 bits and then 14. 0xA3 reads
    // its first word as signed and 0xA4 as unsigned. 0xA5 divides both words by 10 and 0xA6 by
    // 100.
    for (const auto& c : cases) EXPECT_EQ(formatTelemetryLine(kTime, c.frame), c.line);
}

// The window runs under the user's locale; a decimal comma would split one value into two fields.
TEST(CommLogLines, DecimalsKeepTheirPointUnderADecimalCommaLocale) {
    test::DecimalCommaLocale locale;
    KOVRA_REQUIRE_DECIMAL_COMMA(locale);
    // Under a decimal-comma locale the same values must still print with a point, as 24.00 and
    // 2.5.
    EXPECT_EQ(formatTelemetryLine(kTime, {0xA6, 2400, 0}), "R,23:05:09.007, 0xA6,24.00,0.00\n");
    EXPECT_EQ(formatTelemetryLine(kTime, {0xA5, 25, 1000}), "R,23:05:09.007, 0xA5,2.5,100.0\n");
    EXPECT_EQ(formatTelemetryLine(kTime, {0xA1, 0x0001, 1234}),
              "R,23:05:09.007, 0xA1,1,0,0,0,0,0,0,0,12.34\n");
    EXPECT_EQ(formatSendLine(kTime, buildMotionCommand(0x01, 1000, -1000)),
              "S,23:05:09.007, 0x8C,1,1000,-1000\n");
}

TEST(CommLogLines, FileNameAndFailureTexts) {
    // The local time fields are joined without separators, each zero-padded, so month 1 becomes
    // 01.
    EXPECT_EQ(logFileName(test::localTime(2024, 1, 31, 23, 59, 59)), "Kovra_20240131235959.log");

    // Languages 0 and 1 give different texts, each ending with the path on a line of its own.
    EXPECT_EQ(logOpenFailureText(0, "/x/a.log"),
              "Failed to open log file. \n\nThe file below could not be created. \n/x/a.log");
    EXPECT_EQ(logOpenFailureText(1, "/x/a.log"),
              "ログファイルのオープンに失敗しました。\n\n"
              "下記のファイルを作成できませんでした。\n/x/a.log");
}

TEST(CommLogFile, ContinuesAnExistingFileAndKeepsOtherWritersOut) {
    test::TempDir dir;
    const auto path = dir.file("Kovra_20240131235959.log");
    std::ofstream(path) << "earlier\n";

    CommLog log;
    ASSERT_TRUE(log.openPath(path));
    EXPECT_EQ(log.logOpen.load(), 1);
    CommLog other;
    // A second CommLog cannot open a file that another already holds, and its flag stays 0.
    EXPECT_FALSE(other.openPath(path));
    EXPECT_EQ(other.logOpen.load(), 0);

    log.writeSendLine(buildMotionCommand(0x80, 0, 0));
    log.close();
    EXPECT_EQ(log.logOpen.load(), 0);
    // After close a write is dropped, and the file shows no line for it.
    log.writeSendLine(buildMotionCommand(0x01, 1, 1));  // closed: nothing written

    // Reopening appends after the existing lines rather than truncating them.
    ASSERT_TRUE(log.openPath(path));  // the same name again continues the file
    log.writeTelemetryLine({0xA3, 1, 2});
    log.close();

    std::istringstream lines(test::readWholeFile(path));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "earlier");
    std::getline(lines, line);
    EXPECT_TRUE(line.starts_with("S,") && line.ends_with(", 0x8C,128,0,0")) << line;
    std::getline(lines, line);
    EXPECT_TRUE(line.starts_with("R,") && line.ends_with(", 0xA3,1,2")) << line;
    EXPECT_FALSE(std::getline(lines, line));
}

TEST(CommLogFile, OpensADateStampedFileInTheFolderButNeverCreatesTheFolder) {
    test::TempDir dir;
    CommLog log;
    std::string path;
    // The chosen path is reported through the pointer even when opening fails, as the
    // missing-folder case below checks.
    ASSERT_TRUE(log.open(dir.folder(), &path));
    const std::string name = std::filesystem::path(path).filename().string();
    EXPECT_EQ(path, dir.folder() + name);
    EXPECT_EQ(name.size(), std::string("Kovra_20240131235959.log").size());
    EXPECT_TRUE(name.starts_with("Kovra_") && name.ends_with(".log")) << name;
    EXPECT_TRUE(std::filesystem::exists(path));
    log.close();

    const std::string missing = dir.folder() + "missing/";
    EXPECT_FALSE(log.open(missing, &path));
    EXPECT_TRUE(path.starts_with(missing));
    EXPECT_EQ(log.logOpen.load(), 0);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(CommLogFile, LinesRacingTheCloseAreWholeOrAbsent) {
    test::TempDir dir;
    const auto path = dir.file("race.log");
    CommLog log;
    ASSERT_TRUE(log.openPath(path));

    std::atomic<int32_t> writing{1};  // written by the test thread, read by both writers
    auto writer = [&](bool send) {
        while (writing.load() == 1) {
            if (send) {
                log.writeSendLine(buildMotionCommand(0x01, 1000, -1000));
            } else {
                log.writeTelemetryLine({0xA2, 0xFFFF, 0x3FFF});
            }
        }
    };
    std::thread sender(writer, true);
    std::thread receiver(writer, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Closes while both writers are running, then stops them; writes after the close must leave
    // nothing behind.
    log.close();
    writing.store(0);
    sender.join();
    receiver.join();

    const std::string text = test::readWholeFile(path);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::istringstream lines(text);
    std::string line;
    const std::string sendValues = ", 0x8C,1,1000,-1000";
    const std::string allBits = ", 0xA2" + [] {
        std::string bits;
        for (int i = 0; i < 30; ++i) bits += ",1";
        return bits;
    }();
    while (std::getline(lines, line)) {
        const bool wholeSend = line.starts_with("S,") && line.ends_with(sendValues) &&
                               line.size() == 14 + sendValues.size();
        const bool wholeTelemetry =
            line.starts_with("R,") && line.ends_with(allBits) && line.size() == 14 + allBits.size();
        EXPECT_TRUE(wholeSend || wholeTelemetry) << line;
    }
}

}  // namespace
}  // namespace kovra
