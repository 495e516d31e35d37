// Saved captures read back: what the export writes comes back as the same window, today's files
// without the trigger-time column too; every other shape is refused with the line at fault.
#include "waveform/capture_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "link/driver_telemetry.h"
#include "link/link_flags.h"
#include "support/temp_dir.h"
#include "waveform/capture_csv.h"

namespace kovra {
namespace {

using namespace std::chrono_literals;

// Source numbers as `channelSource` holds them. They are also the `telemetry->channels` indices
// that `heldWindow` fills.
constexpr int kEchoOperation = 0;
constexpr int kDrivePower = 8;
constexpr int kMotor1Speed = 39;
constexpr int kMotor1Position = 41;
constexpr int kMotor2Current = 44;
constexpr int kMotor2VoltageInput = 46;

// Every signal heads its column with a name of its own.
std::string english(uint32_t id) { return "Signal " + std::to_string(id); }

// Heading names as english() gives them, for hand-written files.
const std::string kSpeed = "Signal 171 [rpm]";
// The echo heading carries no unit in brackets, unlike the speed heading.
const std::string kEcho = "Signal 132";

// A triggered single shot of four channels of every unit, taken through the capture itself.
DisplayWindow heldWindow() {
    const auto capture = std::make_unique<WaveformCapture>();
    const auto telemetry = std::make_unique<DriverTelemetry>();
    // Channel 0 to 3 take the sources in this order. No channel is left off.
    const int sources[] = {kMotor1Speed, kDrivePower, kMotor2Current, kEchoOperation};
    for (size_t c = 0; c < kCaptureChannels; ++c) capture->channelSource[c] = sources[c];
    capture->singleShot = 1;
    capture->triggerLevel = 0;
    setTriggerChannel(*capture, 4);
    setTimeScale(*capture, 0);
    // `startCapture` is called with the link flag set, and the flag is cleared again right after.
    linkConnected = 1;
    startCapture(*capture);
    linkConnected = 0;
    const SampleClock::time_point t0 = SampleClock::time_point{} + 3s;
    // Samples are fed until the single shot ends or 100 steps pass. Steps are 20.013 ms apart, so
    // the microsecond part of each time is tested on the way back. The echo steps from 0 to 1 at
    // step 6.
    for (int i = 0; capture->captureRunning == 1 && i < 100; ++i) {
        telemetry->channels[kMotor1Speed] = -1500 + 300 * i;
        telemetry->channels[kDrivePower] = 2400 + i;
        telemetry->channels[kMotor2Current] = 40000 + i;  // over 32767: kept as unsigned
        telemetry->channels[kEchoOperation] = i >= 6 ? 1 : 0;
        captureStep(*capture, *telemetry, t0 + i * 20'013us);
    }
    return displayWindow(*capture);
}

// Compares a window with what was read back from its export. Rows are renumbered from 0, channels
// that are off are dropped, and times become microseconds from the first row.
void expectSameData(const DisplayWindow& saved, const CaptureFile& read) {
    ASSERT_EQ(read.fault, CaptureFileFault::None) << "line " << read.line;
    // The export's rows: from the first sample taken in this capture to the newest.
    const struct {
        int32_t first;
        int32_t last;
    } span{std::max(saved.firstSampleOverwritten, saved.firstTakenSample), saved.count};
    ASSERT_LE(span.first, span.last);
    const DisplayWindow& back = read.window;
    EXPECT_EQ(back.count, span.last - span.first);
    // A file never comes back with mode None. A trigger row gives Triggered, and its absence gives
    // FreeRun.
    EXPECT_EQ(back.mode, saved.triggerSample >= 0 ? WindowMode::Triggered : WindowMode::FreeRun);
    // The trigger index shifts with the first row: a trigger at 7 with `span.first` 2 reads back
    // as 5.
    EXPECT_EQ(back.triggerSample, saved.triggerSample >= 0 ? saved.triggerSample - span.first : -1);
    int k = 0;
    for (size_t c = 0; c < kCaptureChannels; ++c) {
        if (saved.channelSource[c] < 0) continue;
        // `k` counts only channels that are on, so sources {-1, 41, -1, 0} read back as 41 and 0
        // in channels 0 and 1.
        const auto channel = static_cast<size_t>(k++);
        EXPECT_EQ(back.channelSource[channel], saved.channelSource[c]);
        for (int32_t i = span.first; i <= span.last; ++i) {
            EXPECT_EQ(back.samples[channel][static_cast<size_t>(i - span.first)],
                      saved.samples[c][static_cast<size_t>(i)])
                << "channel " << c << " sample " << i;
        }
    }
    // Times to the microsecond the file keeps, from the first saved row.
    const auto start = saved.times[static_cast<size_t>(span.first)];
    // A read-back time is measured from the clock's epoch. So the first row is at zero, and each
    // later row is at its offset from the first saved row, cut to whole microseconds.
    for (int32_t i = span.first; i <= span.last; ++i) {
        const auto savedUs = std::chrono::duration_cast<std::chrono::microseconds>(
            saved.times[static_cast<size_t>(i)] - start);
        EXPECT_EQ(back.times[static_cast<size_t>(i - span.first)].time_since_epoch(), savedUs);
    }
}

TEST(CaptureFile, WhatTheExportWritesComesBackAsTheSameWindow) {
    const DisplayWindow held = heldWindow();
    ASSERT_EQ(held.mode, WindowMode::Triggered);
    const std::string exported = captureCsv(held, kModelRx11, english);
    const CaptureFile read = parseCaptureCsv(exported, english);
    expectSameData(held, read);
    // The held window reads back as samples 0 to 10, with the trigger at 5.
    EXPECT_EQ(read.window.count, 10);
    EXPECT_EQ(read.window.triggerSample, 5);
    // The same file after a trip through a Windows machine, its lines ending in CR LF.
    std::string crlf;
    // Every LF becomes CR LF. Nothing else in the text changes.
    for (const char c : exported) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    expectSameData(held, parseCaptureCsv(crlf, english));

    // Both position names, voltages with decimals, and a free run.
    DisplayWindow freeRun;
    // Times start at the clock's epoch and go up by 20 ms per sample. 65535 is stored as the
    // 16-bit pattern of -1.
    freeRun.mode = WindowMode::FreeRun;
    freeRun.count = 2;
    freeRun.channelSource = {kMotor1Position, kMotor2VoltageInput, -1, -1};
    freeRun.samples[0] = {0, static_cast<int16_t>(65535), 7};
    freeRun.samples[1] = {0, 499, 1};
    for (int i = 0; i <= 2; ++i) freeRun.times[static_cast<size_t>(i)] += i * 20ms;
    // The export runs once per model. The parser must report the same model the file was written
    // for.
    for (ModelKind model : {kModelRx11, kModelRx12}) {
        const CaptureFile back = parseCaptureCsv(captureCsv(freeRun, model, english), english);
        expectSameData(freeRun, back);
        EXPECT_EQ(back.model, model);
    }
}

// The rows are numbered 3 to 5 but read back as 0 to 2. Row 4 carries the trigger, giving index 1,
// and 40.125 ms becomes 40125 µs. The speed and echo headings give sources 39 and 0, and the
// unused channels get -1.
TEST(CaptureFile, TodaysFilesWithoutTheTriggerTimeColumnLoadToo) {
    const std::string text = "sample,time_ms,trigger," + kSpeed + "," + kEcho +
                             "\n"
                             "3,0.000,0,-100,0\n"
                             "4,20.000,1,250,1\n"
                             "5,40.125,0,1000,1\n";
    const CaptureFile read = parseCaptureCsv(text, english);
    ASSERT_EQ(read.fault, CaptureFileFault::None) << read.line;
    EXPECT_EQ(read.window.count, 2);
    EXPECT_EQ(read.window.triggerSample, 1);
    EXPECT_EQ(read.window.samples[0][0], -100);
    EXPECT_EQ(read.window.samples[1][2], 1);
    EXPECT_EQ(read.window.times[2].time_since_epoch(), 40125us);
    EXPECT_EQ(read.window.channelSource, (std::array<int32_t, 4>{kMotor1Speed, 0, -1, -1}));
}

// Each refusal names a fault and the 1-based line where it lies, and the window comes back with
// `count` 0. A complete last row without its newline counts as cut off. A CR is accepted only
// before an LF. A speed of 40000 is refused, although current keeps such values as unsigned.
TEST(CaptureFile, AnyOtherShapeIsRefusedWithItsLine) {
    const std::string head = "sample,time_ms,t_trigger_ms,trigger," + kSpeed + "\n";
    const std::string row = "0,0.000,-20.000,0,5\n";
    struct Case {
        const char* name;
        std::string text;
        CaptureFileFault fault;
        int line;
    };
    const Case cases[] = {
        {"empty", "", CaptureFileFault::Heading, 1},
        {"another program's table", "a,b,c\n1,2,3\n", CaptureFileFault::Heading, 1},
        {"unknown signal", "sample,time_ms,trigger,Torque\n0,0.000,0,1\n",
         CaptureFileFault::Heading, 1},
        {"five channels",
         "sample,time_ms,trigger," + kSpeed + "," + kSpeed + "," + kSpeed + "," + kSpeed + "," +
             kSpeed + "\n",
         CaptureFileFault::Heading, 1},
        {"broken quote", "sample,time_ms,trigger,\"Signal 132\n", CaptureFileFault::Heading, 1},
        {"no signal column", "sample,time_ms,trigger\n0,0.000,0\n", CaptureFileFault::NoSample, 1},
        {"no row", head, CaptureFileFault::NoSample, 2},
        {"truncated row", head + row + "1,20.0", CaptureFileFault::CutOff, 3},
        {"last line without its end", head + row + "1,20.000,0.000,1,7", CaptureFileFault::CutOff,
         3},
        {"missing field", head + row + "1,20.000,0,7\n", CaptureFileFault::FieldCount, 3},
        {"extra field", head + row + "1,20.000,0.000,0,7,8\n", CaptureFileFault::FieldCount, 3},
        {"blank line", head + "\n" + row, CaptureFileFault::FieldCount, 2},
        {"letters", head + "0,0.000,0.000,0,fast\n", CaptureFileFault::NotANumber, 2},
        {"comma decimal", head + "0,\"0,000\",0.000,0,5\n", CaptureFileFault::NotANumber, 2},
        {"carriage return inside a line", head + "0,0.000,0.000,0,5\r5\n",
         CaptureFileFault::NotANumber, 2},
        {"speed beyond 16 bits", head + "0,0.000,0.000,0,40000\n", CaptureFileFault::NotANumber, 2},
        {"more digits than any value has", head + "0,0.000,0.000,0,444444444444444444444000\n",
         CaptureFileFault::NotANumber, 2},
        {"trigger mark 2", head + "0,0.000,0.000,2,5\n", CaptureFileFault::NotANumber, 2},
        {"bit of 2", "sample,time_ms,trigger," + kEcho + "\n0,0.000,0,2\n",
         CaptureFileFault::NotANumber, 2},
        {"negative time", head + "0,-1.000,0.000,0,5\n", CaptureFileFault::NotANumber, 2},
        {"sample skipped", head + row + "2,20.000,0.000,0,5\n", CaptureFileFault::Order, 3},
        {"time going back", head + "0,5.000,,0,5\n1,4.000,,0,5\n", CaptureFileFault::Order, 3},
        {"two triggers", head + "0,0.000,0.000,1,5\n1,20.000,20.000,1,5\n", CaptureFileFault::Order,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CaptureFile read = parseCaptureCsv(c.text, english);
        EXPECT_EQ(read.fault, c.fault);
        EXPECT_EQ(read.line, c.line);
        EXPECT_EQ(read.window.count, 0);
    }

    // Rows run from 0 to `kWindowSamples`, one millisecond apart, each with an empty trigger time.
    // The last row breaks the order rather than the size.
    std::string tooMany = head;
    for (int i = 0; i <= kWindowSamples; ++i) {
        tooMany += std::to_string(i) + "," + std::to_string(i) + ".000,,0,1\n";
    }
    EXPECT_EQ(parseCaptureCsv(tooMany, english).fault, CaptureFileFault::Order)
        << "sample 401 lies beyond any window";
}

// A file over `kCaptureFileLimitBytes` is refused with TooLarge. A device, a folder and a missing
// path each give CannotRead.
TEST(CaptureFile, FilesOverTheLimitOrNotRegularAreNotRead) {
    test::TempDir dir;
    const std::filesystem::path large = dir.file("large.csv");
    {
        std::ofstream out(large);
        out << "sample,time_ms,trigger," << kSpeed << "\n";
    }
    // Growing the file fills it with zero bytes up to one byte past the limit.
    std::filesystem::resize_file(large, kCaptureFileLimitBytes + 1);
    EXPECT_EQ(readCaptureFile(large.string(), english).fault, CaptureFileFault::TooLarge);
    // A device that never ends is no file to read.
    EXPECT_EQ(readCaptureFile("/dev/zero", english).fault, CaptureFileFault::CannotRead);
    EXPECT_EQ(readCaptureFile(dir.folder(), english).fault, CaptureFileFault::CannotRead);
    EXPECT_EQ(readCaptureFile(dir.file("missing.csv").string(), english).fault,
              CaptureFileFault::CannotRead);

    // A small, well-formed file reads back through the same call, with its one value in channel 0.
    const std::filesystem::path good = dir.file("good.csv");
    {
        std::ofstream out(good);
        out << "sample,time_ms,trigger," << kSpeed << "\n0,0.000,0,5\n";
    }
    const CaptureFile read = readCaptureFile(good.string(), english);
    EXPECT_EQ(read.fault, CaptureFileFault::None);
    EXPECT_EQ(read.window.samples[0][0], 5);
}

}  // namespace
}  // namespace kovra
