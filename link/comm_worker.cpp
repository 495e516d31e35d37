#include "link/comm_worker.h"

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

#include <optional>
#include <string_view>
#include <thread>

#include "link/buffered_link_reader.h"
#include "link/comm_log.h"
#include "link/driver_telemetry.h"
#include "link/frame_receiver.h"
#include "link/link_flags.h"
#include "link/message_service.h"
#include "link/motion_command.h"
#include "link/serial_link.h"
#include "link/spin_margin.h"
#include "link/timing.h"
#include "resources/en/resource_ids.h"

namespace kovra {

namespace {

// Started and joined by the user-interface thread only.
std::thread sendThread;
std::thread receiveThread;

// How often a paused send thread looks for the end of the pause.
constexpr std::chrono::milliseconds kPausedPollInterval{1};
// Above every normal thread, low among real-time ones: the send thread only ever sleeps or writes.
constexpr int kSendThreadFifoPriority = 10;
// The least the kernel takes (0 would restore the default of 50 us).
constexpr unsigned long kSendThreadTimerSlackNs = 1;

// Lines are formatted while the log file is open and asked for, or while a tap takes them. With a
// tap attached the file is written whenever it is open: the command line, the one user of a tap,
// opens and closes the file together with its "Retrieve log" flag.
bool loggingOn(const WorkerContext& context) {
    if (context.log == nullptr) return false;
    if (context.log->tapOn.load() == 1) return true;
    return context.retrieveLog != nullptr && context.retrieveLog->load() == 1 &&
           context.log->logOpen.load() == 1;
}

// The kernel may wake a sleeper up to its timer slack late, to group wake-ups; the send thread
// would spin every microsecond of that before each send. Without the right to real-time
// scheduling the thread carries on at normal priority.
void prepareSendThread() {
    prctl(PR_SET_TIMERSLACK, kSendThreadTimerSlackNs);
    sched_param param{};
    param.sched_priority = kSendThreadFifoPriority;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
}

// Waits until `due`, or until the thread must end: sleeps to the spin margin before it, then
// spins the rest, because a sleeping thread is woken some microseconds late and the period would
// grow by that much every cycle. One sleep per cycle: every wake-up costs a context switch, and a
// stop waits at most one period for it. Returns the moment the wait ended, never before `due`
// unless the thread must end.
LinkClock::time_point waitUntilDue(LinkClock::time_point due, SpinMargin& margin) {
    const auto wake = due - margin.value();
    auto now = LinkClock::now();
    if (now < wake) {
        sleepUntil(wake);
        now = LinkClock::now();
        margin.noteWakeUp(now - wake);
    }
    while (now < due && txRunning.load() == 1) now = LinkClock::now();
    return now;
}

void endLinkAfterWriteFailure(const WorkerContext& context) {
    if (context.messages != nullptr) context.messages->postMessage(res::kStrCommandSendError);
    cyclicPaused.store(1);
    txRunning.store(0);
    rxRunning.store(0);
}

void noteSendGap(std::optional<LinkClock::time_point>& previousWrite, LinkClock::time_point write) {
    if (previousWrite) {
        const int64_t gapUs =
            std::chrono::duration_cast<std::chrono::microseconds>(write - *previousWrite).count();
        if (gapUs < shortestSendGapUs.load()) shortestSendGapUs.store(gapUs);
    }
    previousWrite = write;
}

void sendLoop(WorkerContext context) {
    prepareSendThread();
    SpinMargin spinMargin;
    shortestSendGapUs.store(kNoSendGap);
    std::optional<LinkClock::time_point> previousWrite;
    auto cycleStart = LinkClock::now();
    // The thread also ends when txRunning is cleared while sending, which otherwise would send
    // back to back without any period.
    while (txRunning.load() == 1) {
        if (cyclicPaused.load() == 1) {
            sleepUntil(LinkClock::now() + kPausedPollInterval);
            cycleStart = LinkClock::now();
            continue;  // a resumed exchange sends at once
        }
        // The cycle started when its wait ended, before the copy and the write, so that neither
        // lengthens the period.
        const MotionFrameText frame = copyMotionFrame();
        const auto writeCall = LinkClock::now();
        if (!writeFrame(frame.data(), frame.size()).complete()) {
            endLinkAfterWriteFailure(context);
            return;
        }
        motionCommandsSent.fetch_add(1);
        noteSendGap(previousWrite, writeCall);
        if (context.sendObserver) context.sendObserver(SendStamps{cycleStart, writeCall});
        if (loggingOn(context))
            context.log->writeSendLine(std::string_view(frame.data(), frame.size()));
        // A full period from the write call, which is also a full period from the cycle start:
        // a copy that waited for the lock (a redraw) made this write late, and counting from the
        // start alone would send the next frame early. A late cycle makes one long gap, and the
        // cycles after it keep the period from there: never two commands closer than the period.
        cycleStart = waitUntilDue(writeCall + kCyclePeriod, spinMargin);
    }
}

// Hands decoded frames to the telemetry snapshot, the log and the other parts' hooks.
class LinkFrameSink : public FrameSink {
public:
    explicit LinkFrameSink(const WorkerContext& context) : context_(context) {}

    void onTelemetry(const TelemetryFrame& frame) override {
        driverTelemetry.apply(frame);
        telemetryFramesReceived.fetch_add(1);
        if (loggingOn(context_)) context_.log->writeTelemetryLine(frame);
        driverTelemetry.frameSeen.store(1);
    }
    void onAcknowledgement() override { driverTelemetry.frameSeen.store(1); }
    void onParamReplyStart(ByteReader& reader) override {
        if (context_.paramReplyParser) context_.paramReplyParser(reader);
    }
    void onA6Header() override {
        if (context_.captureStep) context_.captureStep();
    }

private:
    const WorkerContext& context_;
};

void receiveLoop(WorkerContext context) {
    LinkFrameSink sink(context);
    BufferedLinkReader reader;
    // An empty read has waited its bound in poll. Frames that are there are read at once: a
    // thread that gave way after each one fell seconds behind the line on a busy machine, and a
    // parameter reply queued behind that backlog missed its time-out.
    while (rxRunning.load() == 1) receiveOneFrame(reader, sink);
}

}  // namespace

void startSender(const WorkerContext& context) {
    // A thread that ended itself after a write failure is still waiting to be joined.
    if (sendThread.joinable()) sendThread.join();
    sendThread = std::thread(sendLoop, context);
}

void startReceiver(const WorkerContext& context) {
    if (receiveThread.joinable()) receiveThread.join();
    receiveThread = std::thread(receiveLoop, context);
}

void stopWorkers() {
    // Pausing first keeps the send thread from starting another cycle while it ends.
    cyclicPaused.store(1);
    txRunning.store(0);
    if (sendThread.joinable()) sendThread.join();
    rxRunning.store(0);
    // On a quiet line the receive thread would otherwise sit out its one-second read.
    interruptReads();
    if (receiveThread.joinable()) receiveThread.join();
    closeLink();
}

}  // namespace kovra
