// kovra-cli monitor: runs the cyclic exchange with the given command and prints the driver's
// state until the time is up or Ctrl-C.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/link_options.h"
#include "cli/link_session.h"
#include "cli/live_rows.h"
#include "cli/stop_signal.h"
#include "cli/telemetry_report.h"
#include "cli/telemetry_watch.h"
#include "link/driver_telemetry.h"
#include "link/link_flags.h"
#include "link/number_text.h"

namespace kovra::cli {

namespace {

constexpr auto kReportPeriod = std::chrono::milliseconds(500);
// How often the main thread looks for a stop, a silent driver and the next report: each look is
// a wake-up, and with many links open side by side their wake-ups add up.
constexpr auto kWatchInterval = std::chrono::milliseconds(100);

}  // namespace

int runMonitor(CliArgs& args) {
    const auto port = args.text("--port");
    const MotionSettings motion = takeMotionOptions(args);
    const auto seconds = args.number("--seconds", 1, 24 * 3600);
    const auto logFolder = args.text("--log");
    const auto csvPath = args.text("--csv");
    const bool append = args.flag("--append");
    const ModelKind model = takeModel(args).value_or(kModelRx11);
    if (!args.error().empty() || !port) {
        return usageError("monitor", port ? args.error() : "--port PATH is required");
    }
    if (append && !csvPath) return usageError("monitor", "--append needs --csv FILE");

    catchStopSignals();
    LiveRows rows(model);
    if (csvPath && !rows.open(*csvPath, append)) return kExitFileFailed;
    LoggedLink link;
    if (logFolder && !link.openLog(*logFolder, stdout)) return kExitLogFailed;
    if (csvPath) link.attachTap(&rows);
    const TerminalMessages& messages = link.messages;

    // The driver has 2 s from the first command on to answer; opening takes half of them.
    TelemetryWatch watch;
    if (const int failed = openSession(*port, motion, link.context)) return failed;
    writeOut("Linked to " + *port + ". Ctrl-C ends the link.\n");

    const auto end =
        std::chrono::steady_clock::now() + std::chrono::seconds(seconds.value_or(24 * 3600));
    auto nextReport = std::chrono::steady_clock::now();
    bool everSeen = false;
    bool toldSilence = false;
    TelemetryWatch::State answer = TelemetryWatch::State::Answering;
    while (!stopRequested() && !messages.linkLost && std::chrono::steady_clock::now() < end &&
           answer == TelemetryWatch::State::Answering) {
        std::this_thread::sleep_for(kWatchInterval);
        answer = watch.check();
        if (std::chrono::steady_clock::now() < nextReport) continue;
        nextReport += kReportPeriod;
        // Acknowledgements alone carry no value to show.
        if (driverTelemetry.frameSeen.exchange(0) && driverTelemetry.typesReceived.load() != 0) {
            everSeen = true;
            writeOut(telemetryReport(driverTelemetry));
        } else if (!everSeen && !toldSilence) {
            toldSilence = true;
            writeOut("(no answer from the driver yet)\n");
        }
    }

    const int silenceExit = TelemetryWatch::report(answer);
    // What crossed the line while the log was open, to hold against its "S" and "R" lines.
    unsigned long long sentWhileLogging = 0;
    unsigned long long receivedWhileLogging = 0;
    closeSession(motion, [&] {
        link.closeLog();
        sentWhileLogging = motionCommandsSent.load();
        receivedWhileLogging = telemetryFramesReceived.load();
    });
    writeOut("Link closed.\n");
    if (const int64_t gapUs = shortestSendGapUs.load(); gapUs != kNoSendGap) {
        writeOut("Shortest gap between two commands: " + fixedText(gapUs / 1000.0, 1) + " ms.\n");
    }
    if (logFolder) {
        writeOut("While logging: " + std::to_string(sentWhileLogging) + " motion commands sent, " +
                 std::to_string(receivedWhileLogging) + " valid telemetry frames received.\n");
    }
    if (csvPath) {
        rows.close();
        writeOut(std::to_string(rows.counts().rows) + " rows written to " + *csvPath + ".\n");
        if (const std::string summary = rows.counts().summary(); !summary.empty()) {
            std::fprintf(stderr, "%s\n", summary.c_str());
        }
    }
    if (messages.linkLost) return kExitLinkLost;
    if (silenceExit != kExitOk) return silenceExit;
    if (rows.writeFailed()) {
        std::fprintf(stderr, "Could not write every row to %s.\n", csvPath->c_str());
        return kExitFileFailed;
    }
    // A signal ends the run as the time running out does; a reader that quit is a failure.
    return outputBroken() && !stopSignalled() ? kExitFailure : kExitOk;
}

}  // namespace kovra::cli
