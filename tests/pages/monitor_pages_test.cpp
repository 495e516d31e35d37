// The Status Monitor and I/O Monitor pages: lamps and texts for the telemetry words, and the
// frame flag that only the shown page takes.
#include <QLabel>
#include <QPushButton>
#include <map>
#include <vector>

#include "mainwnd/page_refresh_timers.h"
#include "pages/io_dlg.h"
#include "pages/status_dlg.h"
#include "support/decimal_comma_locale.h"
#include "tests/pages/page_test_support.h"

namespace kovra {
namespace {

using pages::TelemetryPage;
using pages::testing::frameTaken;
using pages::testing::PageTest;
using pages::testing::receiveWords;
using pages::testing::shownLamp;
using pages::testing::waitSomeTicks;

// Status lamp ids in bit order. Word 0's bits 0 to 7 light 1023 to 1030, word 2's low byte lights
// 1038 to 1045, and word 3's low byte lights 1046 to 1053.
const std::vector<int> kStatusLamps = {1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030,
                                       1038, 1039, 1040, 1041, 1042, 1043, 1044, 1045,
                                       1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053};
// I/O lamp ids. Bits 8 to 15 of word 2 light 1125 to 1132, and bits 8 to 13 of word 3 light 1136
// to 1141.
const std::vector<int> kIoLamps = {1125, 1126, 1127, 1128, 1129, 1130, 1131,
                                   1132, 1136, 1137, 1138, 1139, 1140, 1141};

// Every lamp of the page shows `lit`'s bitmap, and is pressed, when listed there, and is grey and
// released otherwise.
void expectLamps(const ui::TabPage& page, const std::vector<int>& lamps,
                 const std::map<int, int>& lit, const char* when) {
    for (int id : lamps) {
        const auto* lamp = page.control<QPushButton>(id);
        // An ASSERT here returns only from this helper, so the calling test goes on to its other
        // checks.
        ASSERT_NE(lamp, nullptr) << id;
        const auto found = lit.find(id);
        const int bitmap = found != lit.end() ? found->second : res::kBmpLampGrey;
        EXPECT_EQ(shownLamp(lamp), bitmap) << when << ": lamp " << id;
        // A lamp must be both coloured and pressed, or grey and released; a mismatch between icon
        // and checked state fails.
        EXPECT_EQ(lamp->isChecked(), found != lit.end()) << when << ": lamp " << id;
    }
}

// One frame's words and the lamps they light, with their bitmaps.
struct LampCase {
    const char* name;
    // Pairs of (word index, value) written before the flag is raised. Words a case does not list
    // keep the previous case's values, which is why some cases zero a word.
    std::vector<std::pair<int, uint16_t>> words;
    std::map<int, int> lit;
};

// Shows the page, then lets each case's frame arrive and checks every lamp after its refresh.
void expectLampCases(TelemetryPage& page, const ui::PageTimer& timer, const std::vector<int>& lamps,
                     const std::vector<LampCase>& cases) {
    // Before ShowPage no frame has been applied, so every lamp starts grey and released.
    expectLamps(page, lamps, {}, "before the first frame");
    page.ShowPage(true);
    EXPECT_TRUE(page.isTimerRunning(timer.id));
    for (const LampCase& c : cases) {
        receiveWords(c.words);
        ASSERT_TRUE(frameTaken()) << c.name;
        expectLamps(page, lamps, c.lit, c.name);
    }
}

using StatusMonitorPage = PageTest;

TEST_F(StatusMonitorPage, LampsFollowTheirBitsInTheirOwnColours) {
    STATUSDlg page(nullptr);
    // 0x0060 sets bits 5 and 6 of word 0, lighting 1028 yellow and 1029 red. Word 3's 0x0100 lies
    // above the low byte the status lamps read, so nothing lights. With 0xFF81 only the low byte
    // counts: bits 0 and 7 light 1038 and 1045.
    expectLampCases(
        page, kStatusMonitorTimer, kStatusLamps,
        {
            {"low voltage warning and low voltage",
             {{0, 0x0060}, {2, 0}, {3, 0}},
             {{1028, res::kBmpLampYellow}, {1029, res::kBmpLampRed}}},
            {"output bit only", {{0, 0}, {3, 0x0100}}, {}},
            {"echo, running, error, emergency",
             {{0, 0x009F}},
             {{1023, res::kBmpLampGreen},
              {1024, res::kBmpLampGreen},
              {1025, res::kBmpLampGreen},
              {1026, res::kBmpLampGreen},
              {1027, res::kBmpLampRed},
              {1030, res::kBmpLampRed}}},
            {"drive power low and motor 1 communication; motor 2 sensor",
             {{0, 0}, {2, 0xFF81}, {3, 0x0008}},
             {{1038, res::kBmpLampRed}, {1045, res::kBmpLampRed}, {1049, res::kBmpLampRed}}},
            // Each error lamp lit once on its own bit, the other word's lamp beside it dark.
            {"alternating error bits",
             {{2, 0x0056}, {3, 0x00A9}},
             {{1039, res::kBmpLampRed},
              {1040, res::kBmpLampRed},
              {1042, res::kBmpLampRed},
              {1044, res::kBmpLampRed},
              {1046, res::kBmpLampRed},
              {1049, res::kBmpLampRed},
              {1051, res::kBmpLampRed},
              {1053, res::kBmpLampRed}}},
            {"the other alternating error bits",
             {{2, 0x00A9}, {3, 0x0056}},
             {{1038, res::kBmpLampRed},
              {1041, res::kBmpLampRed},
              {1043, res::kBmpLampRed},
              {1045, res::kBmpLampRed},
              {1047, res::kBmpLampRed},
              {1048, res::kBmpLampRed},
              {1050, res::kBmpLampRed},
              {1052, res::kBmpLampRed}}},
        });
}

// Word 1 is in hundredths and word 4 is signed. Word 6 reads unsigned here, so 0xFFFF shows 65535
// where the Motor Control page shows -1. Words 8 and 9 are in tenths, and words 10 and 11 in
// hundredths, so 5 shows as 0.05.
TEST_F(StatusMonitorPage, TextsShowTheValuesWithTheirConversions) {
    STATUSDlg page(nullptr);
    // Every text shows its placeholder until the first frame is taken.
    for (int id : {1031, 1032, 1033, 1034, 1035, 1036, 1037, 1080, 1081}) {
        EXPECT_EQ(page.control<QLabel>(id)->text(), "---") << id;
    }
    page.ShowPage(true);
    receiveWords({{1, 2400},
                  {4, 0xFC18},
                  {5, 1500},
                  {6, 0xFFFF},
                  {7, 12},
                  {8, 15},
                  {9, 65535},
                  {10, 1234},
                  {11, 5}});
    ASSERT_TRUE(frameTaken());

    const std::pair<int, const char*> texts[] = {
        {1031, "24.00"}, {1032, "-1000"},  {1033, "1500"},  {1034, "65535"}, {1035, "12"},
        {1036, "1.5"},   {1037, "6553.5"}, {1080, "12.34"}, {1081, "0.05"},
    };
    for (auto [id, text] : texts) EXPECT_EQ(page.control<QLabel>(id)->text(), text) << id;
}

// Under a decimal comma locale, the converted values must still be written with a point.
TEST_F(StatusMonitorPage, TextsKeepTheirDecimalPointUnderADecimalCommaLocale) {
    test::DecimalCommaLocale locale;
    KOVRA_REQUIRE_DECIMAL_COMMA(locale);
    STATUSDlg page(nullptr);
    page.ShowPage(true);
    receiveWords({{1, 2400}, {8, 15}, {10, 1234}});
    ASSERT_TRUE(frameTaken());
    const std::pair<int, const char*> texts[] = {{1031, "24.00"}, {1036, "1.5"}, {1080, "12.34"}};
    for (auto [id, text] : texts) EXPECT_EQ(page.control<QLabel>(id)->text(), text) << id;
}

TEST_F(StatusMonitorPage, WithoutANewFrameNothingChanges) {
    STATUSDlg page(nullptr);
    page.ShowPage(true);
    // The words change with frameSeen left at 0, so neither the lamps nor the texts update.
    driverTelemetry.frameWords[0] = 0x00FF;
    driverTelemetry.frameWords[1] = 2400;
    waitSomeTicks();
    expectLamps(page, kStatusLamps, {}, "no frame");
    EXPECT_EQ(page.control<QLabel>(1031)->text(), "---");
}

using IoMonitorPage = PageTest;

// Only the upper bytes count. 0x8100 lights IN1 and IN8, while the low bytes and word 3's bits 14
// and 15 (0xC0FF) light nothing.
TEST_F(IoMonitorPage, LampsShowTheUpperBytesOfTheInputAndOutputWords) {
    IODlg page(nullptr);
    expectLampCases(page, kIoMonitorTimer, kIoLamps,
                    {
                        {"IN1 and IN8",
                         {{2, 0x8100}},
                         {{1125, res::kBmpLampGreen}, {1132, res::kBmpLampGreen}}},
                        {"error bits and unshown output bits", {{2, 0x00FF}, {3, 0xC0FF}}, {}},
                        {"OUT1 and OUT6",
                         {{2, 0}, {3, 0x2100}},
                         {{1136, res::kBmpLampGreen}, {1141, res::kBmpLampGreen}}},
                    });
}

// The hidden page stops its timer and leaves frameSeen at 1. Showing it again takes the flag and
// applies word 2's bit 8, which lights 1125.
TEST_F(IoMonitorPage, AHiddenPageLeavesTheFlagAndCatchesUpWhenShown) {
    IODlg page(nullptr);
    page.ShowPage(true);
    page.ShowPage(false);
    EXPECT_FALSE(page.isTimerRunning(kIoMonitorTimer.id));
    receiveWords({{2, 0x0100}});
    waitSomeTicks();
    EXPECT_EQ(driverTelemetry.frameSeen, 1);
    expectLamps(page, kIoLamps, {}, "hidden");

    page.ShowPage(true);
    ASSERT_TRUE(frameTaken());
    expectLamps(page, kIoLamps, {{1125, res::kBmpLampGreen}}, "shown again");
}

}  // namespace
}  // namespace kovra
