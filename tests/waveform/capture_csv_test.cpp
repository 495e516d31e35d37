// The CSV bytes of a display window, and the file written in one step.
#include "waveform/capture_csv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/temp_dir.h"

namespace kovra {
namespace {

using namespace std::chrono_literals;

// Maps the string ids the headings need to their names. Any other id gets a name holding a comma
// and quotes, which the last case uses to check quoting.
std::string english(uint32_t id) {
    switch (id) {
        case 132:
            return "Motion command Echo back (Operation)";
        case 140:
            return "Drive power voltage value";
        case 171:
            return "Motor1 Rotation speed";
        case 173:
            return "Motor1 Hall sensor position";
        case 175:
            return "Motor1 Current value";
        case 178:
            return "Motor2 Voltage input value";
        case 198:
            return "Motor1 Encoder position";
        default:
            return "Name, \"quoted\"";
    }
}

// Builds a triggered window of samples 0 to `count`, spaced 20 ms apart from 5 s plus 7 µs. The
// offset never shows in the output, because `time_ms` counts from the first row written.
DisplayWindow windowOf(int32_t count, std::array<int32_t, kCaptureChannels> sources) {
    DisplayWindow window;
    window.mode = WindowMode::Triggered;
    window.count = count;
    window.channelSource = sources;
    const SampleClock::time_point t0 = SampleClock::time_point{} + 5s;
    for (int32_t i = 0; i <= count; ++i)
        window.times[static_cast<size_t>(i)] = t0 + i * 20'000us + 7us;
    return window;
}

TEST(CaptureCsv, BytesOfTheWindow) {
    struct Case {
        const char* name;
        DisplayWindow window;
        ModelKind model;
        std::string bytes;
    };
    // Current is shown in tenths: raw 12 becomes 1.2, and raw 40000 read unsigned becomes 4000.0.
    // Voltages are shown in hundredths, so 2455 becomes 24.55 and 499 becomes 4.99. Speed stays
    // raw. With the trigger at sample 1, `t_trigger_ms` runs -20.000, 0.000.
    DisplayWindow units = windowOf(1, {43, 8, 39, 46});
    units.triggerSample = 1;
    units.samples[0] = {12, static_cast<int16_t>(40000)};  // 40000 raw is 4000.0 A, not negative
    units.samples[1] = {2400, 2455};
    units.samples[2] = {-1500, 1000};
    units.samples[3] = {5, 499};

    // The off channels get no column at all. Position and bit values are written raw, and raw -1
    // is written as 65535. The trigger is at 0, so `t_trigger_ms` equals `time_ms`. Under this
    // model, source 41 is headed Motor1 Encoder position.
    DisplayWindow rawKinds = windowOf(2, {kSourceOff, 41, kSourceOff, 0});
    rawKinds.samples[1] = {-1, 7, 300};  // a position of 65535
    rawKinds.samples[3] = {0, 1, 1};
    rawKinds.triggerSample = 0;

    // With mode None, only the heading is written, even though `count` 0 still names one slot. The
    // free-run `oddName` case with `count` 0 does get a row.
    DisplayWindow empty = windowOf(0, {39, kSourceOff, kSourceOff, kSourceOff});
    empty.mode = WindowMode::None;

    // Slot 0 has been overwritten, so rows start at sample 1, and time counts from there: 0.000,
    // then 20.000. The value 9 in slot 0 never appears.
    DisplayWindow fullRing = windowOf(2, {39, kSourceOff, kSourceOff, kSourceOff});
    fullRing.firstSampleOverwritten = 1;
    // Slot 0 holds a time later than slot 2. This cannot disturb the order of times, because row 0
    // is not written.
    fullRing.times[0] = fullRing.times[2] + 1ms;  // the newest sample's time
    fullRing.samples[0] = {9, 1, 2};

    // A trigger two samples after Start: the two slots before them were never written.
    DisplayWindow soonAfterStart = windowOf(3, {8, kSourceOff, kSourceOff, kSourceOff});
    soonAfterStart.firstTakenSample = 2;
    // The zero times in the unwritten slots do not reach the output, since rows begin at
    // `firstTakenSample`.
    soonAfterStart.times[0] = soonAfterStart.times[1] = SampleClock::time_point{};
    soonAfterStart.samples[0] = {0, 0, 2400, 2400};
    // The trigger is at 3 and rows start at 2, so `t_trigger_ms` is -20.000 on row 2 and 0.000 on
    // row 3.
    soonAfterStart.triggerSample = 3;

    // The first sample taken, 2, lies past `count` 1, so no row is written.
    DisplayWindow noneTaken = windowOf(1, {8, kSourceOff, kSourceOff, kSourceOff});
    noneTaken.firstTakenSample = 2;

    // Source 20 gets the default name. Its comma forces quotes, and each inner quote is doubled.
    DisplayWindow oddName = windowOf(0, {20, kSourceOff, kSourceOff, kSourceOff});
    oddName.mode = WindowMode::FreeRun;

    const Case cases[] = {
        {"display units and trigger row", units, kModelRx12,
         "sample,time_ms,t_trigger_ms,trigger,Motor1 Current value [A],Drive power voltage value "
         "[V],"
         "Motor1 Rotation speed [rpm],Motor2 Voltage input value [V]\n"
         "0,0.000,-20.000,0,1.2,24.00,-1500,0.05\n"
         "1,20.000,0.000,1,4000.0,24.55,1000,4.99\n"},
        {"positions and bits raw, off channels left out, model's names", rawKinds, kModelRx11,
         "sample,time_ms,t_trigger_ms,trigger,Motor1 Encoder position,Motion command Echo back "
         "(Operation)\n"
         "0,0.000,0.000,1,65535,0\n"
         "1,20.000,20.000,0,7,1\n"
         "2,40.000,40.000,0,300,1\n"},
        {"empty window: header only", empty, kModelRx11,
         "sample,time_ms,t_trigger_ms,trigger,Motor1 Rotation speed [rpm]\n"},
        {"a sample taken over by the newest is left out, and a trigger gone from the window leaves "
         "its times empty",
         fullRing, kModelRx11,
         "sample,time_ms,t_trigger_ms,trigger,Motor1 Rotation speed [rpm]\n"
         "1,0.000,,0,1\n"
         "2,20.000,,0,2\n"},
        {"slots from before Start are left out and time starts at the first sample taken",
         soonAfterStart, kModelRx11,
         "sample,time_ms,t_trigger_ms,trigger,Drive power voltage value [V]\n"
         "2,0.000,-20.000,0,24.00\n"
         "3,20.000,0.000,1,24.00\n"},
        {"nothing taken yet: header only", noneTaken, kModelRx11,
         "sample,time_ms,t_trigger_ms,trigger,Drive power voltage value [V]\n"},
        {"a heading with a comma is quoted", oddName, kModelRx11,
         "sample,time_ms,t_trigger_ms,trigger,\"Name, \"\"quoted\"\"\"\n"
         "0,0.000,0.000,0,0\n"},
    };
    // Each case compares the whole byte string, including the heading and the final newline.
    for (const Case& c : cases) {
        EXPECT_EQ(captureCsv(c.window, c.model, english), c.bytes) << c.name;
    }
}

// The file must hold exactly the bytes `captureCsv` gives. A path into a folder that does not
// exist fails with CannotCreate.
TEST(CaptureCsv, WritesTheBytesAsAFile) {
    const test::TempDir dir;
    const DisplayWindow window = windowOf(1, {39, kSourceOff, kSourceOff, kSourceOff});
    const std::string path = dir.file("capture.csv");
    ASSERT_EQ(writeCaptureCsv(path, window, kModelRx11, english), FileWriteResult::Ok);
    EXPECT_EQ(test::readWholeFile(path), captureCsv(window, kModelRx11, english));
    EXPECT_EQ(writeCaptureCsv(dir.folder() + "missing/capture.csv", window, kModelRx11, english),
              FileWriteResult::CannotCreate);
}

}  // namespace
}  // namespace kovra
