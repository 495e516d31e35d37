// kovra-cli capture: one triggered waveform capture as the Pulse Monitor takes it, frozen the
// moment its window is full and written as CSV.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/english_strings.h"
#include "cli/exit_codes.h"
#include "cli/link_options.h"
#include "cli/link_session.h"
#include "cli/output_file.h"
#include "cli/stop_signal.h"
#include "cli/telemetry_watch.h"
#include "link/driver_telemetry.h"
#include "link/motion_command.h"
#include "waveform/capture_csv.h"
#include "waveform/capture_freeze.h"
#include "waveform/signal_table.h"
#include "waveform/waveform_capture.h"

namespace kovra::cli {

namespace {

using namespace std::chrono_literals;

constexpr const char* kLevelNames[] = {"rising", "falling", "high", "low"};
constexpr int64_t kDefaultTimeoutS = 10;
constexpr int64_t kMaxTimeoutS = 3600;
constexpr auto kPollPeriod = 5ms;
// The driver's answers to the link's first second wait in the port's buffer and are read in one
// burst when the receive thread starts; the capture is armed after them, so every sample carries
// the time it arrived.
constexpr auto kBacklogDrain = 300ms;
constexpr const char* kChannelOptions[] = {"--ch1", "--ch2", "--ch3", "--ch4"};

struct CaptureOptions {
    std::string port;
    ModelKind model = kModelRx11;
    std::array<int32_t, kCaptureChannels> sources{kSourceOff, kSourceOff, kSourceOff, kSourceOff};
    int32_t triggerChannel = 0;
    int32_t triggerLevel = 0;
    int32_t timeScale = 0;
    std::chrono::seconds timeout{kDefaultTimeoutS};
    std::optional<std::string> csvPath;
    std::optional<std::string> logFolder;
    MotionSettings motion;
};

// Reads the options; returns the problem, or "" when they make a capture that can release.
std::string takeOptions(CliArgs& args, CaptureOptions& options) {
    const auto port = args.text("--port");
    options.model = takeModel(args).value_or(kModelRx11);
    for (int c = 0; c < kCaptureChannels; ++c) {
        options.sources[static_cast<size_t>(c)] = static_cast<int32_t>(
            args.number(kChannelOptions[c], 0, kSignalCount - 1).value_or(kSourceOff));
    }
    options.triggerChannel =
        static_cast<int32_t>(args.number("--trigger-channel", 0, kCaptureChannels).value_or(0));
    options.triggerLevel = args.choice("--trigger-level", kLevelNames).value_or(0);
    options.timeScale = args.choice("--time-scale", kTimeScaleTexts).value_or(0);
    options.timeout =
        std::chrono::seconds(args.number("--timeout", 1, kMaxTimeoutS).value_or(kDefaultTimeoutS));
    options.csvPath = args.text("--csv");
    options.logFolder = args.text("--log");
    options.motion = takeMotionOptions(args);

    if (const std::string problem = args.error(); !problem.empty()) return problem;
    if (!port) return "--port PATH is required";
    options.port = *port;
    bool anyOn = false;
    for (const int32_t source : options.sources) anyOn = anyOn || source != kSourceOff;
    if (!anyOn) return "at least one of --ch1 to --ch4 must name a signal";
    if (options.triggerChannel > 0 &&
        options.sources[static_cast<size_t>(options.triggerChannel - 1)] == kSourceOff) {
        return "the trigger channel --ch" + std::to_string(options.triggerChannel) +
               " is off, so nothing could ever release the capture";
    }
    return "";
}

int listSignals(CliArgs& args) {
    const ModelKind model = takeModel(args).value_or(kModelRx11);
    if (const std::string problem = args.error(); !problem.empty()) {
        return usageError("capture", problem);
    }
    for (int i = 0; i < kSignalCount; ++i) {
        const SignalDef signal = signalDef(model, i);
        std::printf("%2d  %-50s  %s\n", i, englishString(static_cast<int>(signal.nameId)).c_str(),
                    signalKindName(signal.kind));
    }
    return kExitOk;
}

// What the receive thread's step hook reports to the waiting command.
struct CaptureProgress {
    // Steps taken while the capture ran. Writer: receive thread; reader: main thread.
    std::atomic<int32_t> armedSteps{0};
    // 1 once the hook froze the full window. Writer: receive thread; reader: main thread.
    std::atomic<int32_t> frozen{0};
};

void setUpCapture(const CaptureOptions& options) {
    for (int c = 0; c < kCaptureChannels; ++c) {
        waveformCapture.channelSource[static_cast<size_t>(c)] =
            options.sources[static_cast<size_t>(c)];
    }
    waveformCapture.triggerLevel = options.triggerLevel;
    setTriggerChannel(waveformCapture, options.triggerChannel);
    setTimeScale(waveformCapture, options.timeScale);
    // A single shot, as the page's "Single" takes it: the step that makes the window full stops
    // the capture, so the picture is exactly the one the page would hold.
    waveformCapture.singleShot = 1;
}

// The step of the receive thread, and whether it held the window.
void stepAndFreeze(CaptureProgress& progress) {
    if (waveformCapture.captureRunning == 0) return;
    captureStep(waveformCapture, driverTelemetry);
    progress.armedSteps.fetch_add(1);
    if (singleShotHeld(waveformCapture)) progress.frozen = 1;
}

bool released() { return waveformCapture.freeRunHit == 1 || waveformCapture.conditionHit == 1; }

enum class Wait { Done, TimedOut, LinkLost, Interrupted, Silent };

// What a wait watches besides its condition.
struct WaitWatch {
    const TerminalMessages& messages;
    TelemetryWatch& telemetry;
    TelemetryWatch::State answer = TelemetryWatch::State::Answering;
};

// Waits until `condition` holds, the deadline passes, the link is lost, the driver is silent or
// the user stops us.
template <class Condition>
Wait waitUntil(Condition condition, SampleClock::time_point deadline, WaitWatch& watch) {
    while (!condition()) {
        if (watch.messages.linkLost) return Wait::LinkLost;
        if (stopRequested()) return Wait::Interrupted;
        watch.answer = watch.telemetry.check();
        if (watch.answer != TelemetryWatch::State::Answering) return Wait::Silent;
        if (SampleClock::now() >= deadline) return Wait::TimedOut;
        std::this_thread::sleep_for(kPollPeriod);
    }
    return Wait::Done;
}

int writeCsv(const CaptureOptions& options, const DisplayWindow& window) {
    const EnglishText english = [](uint32_t id) { return englishString(static_cast<int>(id)); };
    if (!options.csvPath) {
        if (writeOut(captureCsv(window, options.model, english))) return kExitOk;
        std::fputs("Could not write the CSV to standard output.\n", stderr);
        return kExitFailure;
    }
    const FileWriteResult written =
        writeCaptureCsv(*options.csvPath, window, options.model, english);
    if (written != FileWriteResult::Ok) {
        reportWriteFailure(written, *options.csvPath);
        return kExitFileFailed;
    }
    std::fprintf(stderr, "Saved %s\n", options.csvPath->c_str());
    return kExitOk;
}

// Arms the capture, sends the motion options after half a window and waits for the frozen
// window; returns kExitOk when it is there to write, or the exit code after saying why not.
int captureWindow(const CaptureOptions& options, const CaptureProgress& progress,
                  WaitWatch& watch) {
    std::this_thread::sleep_for(kBacklogDrain);
    setUpCapture(options);
    startCapture(waveformCapture);
    const auto deadline = SampleClock::now() + options.timeout;
    const int32_t half = waveformCapture.samplesPerScreen / 2;
    Wait wait = waitUntil([&] { return progress.armedSteps >= half || progress.frozen == 1; },
                          deadline, watch);
    if (wait == Wait::Done) {
        storeMotionFrame(buildMotionCommand(options.motion.controlBits, options.motion.speed1,
                                            options.motion.speed2));
        wait = waitUntil(released, deadline, watch);
    }
    if (wait == Wait::TimedOut) {
        std::fprintf(stderr,
                     "No trigger within %lld s: the capture was not released; no CSV written.\n",
                     static_cast<long long>(options.timeout.count()));
        return kExitNoTrigger;
    }
    if (wait == Wait::Done) {
        // The window is full about N / 2 (condition) or N (free run) steps after the release.
        wait = waitUntil([&] { return progress.frozen == 1; }, SampleClock::now() + options.timeout,
                         watch);
        if (wait == Wait::TimedOut) {
            std::fputs("The driver stopped sending before the window was full; no CSV written.\n",
                       stderr);
            return kExitFailure;
        }
    }
    switch (wait) {
        case Wait::Done:
            return kExitOk;
        case Wait::Silent: {
            const int exitCode = TelemetryWatch::report(watch.answer);
            std::fputs("No CSV written.\n", stderr);
            return exitCode;
        }
        case Wait::Interrupted:
            if (!stopSignalled()) return kExitFailure;  // standard output is gone
            std::fputs("Interrupted; no CSV written.\n", stderr);
            return kExitInterrupted;
        default:
            return kExitLinkLost;  // the send thread has said why
    }
}

}  // namespace

int runCapture(CliArgs& args) {
    if (args.flag("--list-signals")) return listSignals(args);
    CaptureOptions options;
    if (const std::string problem = takeOptions(args, options); !problem.empty()) {
        return usageError("capture", problem);
    }

    if (options.csvPath && !outputPathUsable(*options.csvPath)) return kExitFileFailed;
    catchStopSignals();
    LoggedLink link;
    if (options.logFolder && !link.openLog(*options.logFolder, stderr)) return kExitLogFailed;
    CaptureProgress progress;
    link.context.captureStep = [&progress] { stepAndFreeze(progress); };

    // The link starts without the motion options; they go out once the armed capture holds half
    // a window of samples, so the part of the window before a trigger on their echo is real.
    // The driver has 2 s from the first command on to answer; opening takes half of them.
    TelemetryWatch telemetry;
    if (const int failed = openSession(options.port, MotionSettings{}, link.context)) {
        return failed;
    }
    std::fprintf(stderr, "Linked to %s.\n", options.port.c_str());
    WaitWatch watch{link.messages, telemetry};
    const int exitCode = captureWindow(options, progress, watch);
    // The frozen window is copied before the link closes and written after it, so no signal or
    // slow reader between the two can keep the closing frames from the driver.
    const auto window = std::make_unique<DisplayWindow>(displayWindow(waveformCapture));
    closeSession(options.motion, [&] { link.closeLog(); });
    std::fputs("Link closed.\n", stderr);
    if (exitCode != kExitOk) return exitCode;
    return writeCsv(options, *window);
}

}  // namespace kovra::cli
