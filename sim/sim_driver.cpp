/*
 * Runs the simulated driver on a thread of its own. SimDriver starts the thread, which builds a
 * DriverSession and serves until the destructor sets the stop flag and joins. Each pass of the
 * session loop advances the motor model by scaled real time, waits up to kIdleWait for the PC,
 * reads one frame, advances the model again and answers. The session keeps one ParamStore per
 * model and follows the model asked for through useModel at each step. It also applies the
 * configured faults to telemetry and replies.
 */
#include "sim/sim_driver.h"

#include <array>
#include <string>

#include "sim/driver_constants.h"
#include "sim/driver_model.h"
#include "sim/driver_replies.h"
#include "sim/master_port_io.h"
#include "sim/param_store.h"
#include "sim/pc_frame_reader.h"

namespace kovra::sim {
namespace {

using Clock = std::chrono::steady_clock;

// How long the engine waits for the PC's next character before it moves the model on; also
// bounds how late a communication time-out or a stop request is noticed.
constexpr std::chrono::milliseconds kIdleWait{10};
// A short telemetry frame keeps "#A", the type digit and word 1, and loses the rest.
constexpr std::size_t kShortFrameLength = 9;

// One run of the engine; lives on the engine thread only.
class DriverSession {
public:
    // options_ refers to run's own copy of the options, which lives as long as the session.
    DriverSession(int fd, const SimOptions& options, const std::atomic<int32_t>& stopRequested,
                  const std::atomic<ModelKind>& requestedModel)
        : options_(options),
          stopRequested_(stopRequested),
          requestedModel_(requestedModel),
          io_(fd, stopRequested),
          currentModel_(options.model),
          model_(options.model, options.seed) {}

    void serve() {
        while (stopRequested_.load() == 0) {
            step();
            // Past stopReadingAfter the model still runs but nothing is read, so the PC's writes
            // pile up in the terminal.
            if (reached(options_.faults.stopReadingAfter)) {
                sleepUnlessStopped(kIdleWait, stopRequested_);
                continue;
            }
            if (!io_.waitReadable(kIdleWait)) continue;
            const PcFrame frame = receivePcFrame(io_);
            // Stepping again after the read, which can take time, keeps the reply's telemetry
            // current.
            step();
            answer(frame);
        }
    }

private:
    bool reached(const std::optional<std::chrono::milliseconds>& at) const {
        // An unset fault time is never reached; times count from the session's start.
        return at && Clock::now() - start_ >= *at;
    }

    void step() {
        // Switching here, before the store is used, keeps the parameter store and the model on the
        // same ModelKind.
        if (const ModelKind wanted = requestedModel_.load(); wanted != currentModel_) {
            currentModel_ = wanted;
            model_.setModel(wanted);
        }
        const Clock::time_point now = Clock::now();
        // The first step measures from construction; 10 ms of real time with a time scale of 2
        // moves the model 20 ms.
        const double seconds = std::chrono::duration<double>(now - lastStep_).count();
        lastStep_ = now;
        // The overcurrent is raised once, on Motor1 (index 0), at the first step past its time.
        if (!overcurrentRaised_ && reached(options_.faults.motor1OvercurrentAt)) {
            model_.raiseError(0, MotorError::Overcurrent);
            overcurrentRaised_ = true;
        }
        model_.advance(seconds * options_.timeScale, store().modelSettings());
    }

    void answer(const PcFrame& frame) {
        switch (frame.kind) {
            case PcFrameKind::MotionCommand:
                model_.applyCommand(frame.controlBits, frame.speed1, frame.speed2);
                send(motionReply());
                break;
            case PcFrameKind::ParamRead:
                // Parameter requests reach the model only through noteTraffic, not applyCommand.
                model_.noteTraffic();
                send(readReply(frame.address));
                break;
            case PcFrameKind::ParamWrite:
                model_.noteTraffic();
                send(writeReply(frame.address, frame.value));
                break;
            // Nothing and Dropped get no reply at all.
            case PcFrameKind::Nothing:
            case PcFrameKind::Dropped:
                break;
        }
    }

    std::string motionReply() {
        std::string reply = kAcknowledgement;
        const TelemetryWords words = model_.telemetryWords();
        // Six frames, types 1 to 6, each carrying two consecutive words: type 1 carries words 0
        // and 1, type 6 words 10 and 11.
        for (int type = 0; type < 6; ++type) {
            reply +=
                withTelemetryFaults(telemetryFrame(type + 1, words[2 * type], words[2 * type + 1]));
        }
        return reply;
    }

    std::string withTelemetryFaults(std::string frame) {
        // The count runs across all replies: with badChecksumEvery 3 the 3rd, 6th, 9th... frames
        // are broken, which is the third and sixth frame of every reply.
        ++telemetryFramesSent_;
        const auto hits = [this](int every) {
            return every > 0 && telemetryFramesSent_ % every == 0;
        };
        if (hits(options_.faults.badChecksumEvery)) frame = withBrokenChecksum(std::move(frame));
        // Cutting comes after the checksum break, so one frame can carry both faults.
        if (hits(options_.faults.shortFrameEvery)) frame.resize(kShortFrameLength);
        return frame;
    }

    bool refused(int address) const {
        return options_.faults.ngAllParams || options_.faults.ngParamAddresses.contains(address);
    }

    std::string readReply(int address) const {
        const std::optional<uint16_t> value =
            refused(address) ? std::nullopt : store().read(address);
        if (!value) return std::string(kReadNgReply);
        return readOkReply(*value, options_.faults.malformedParamReplies);
    }

    std::string writeReply(int address, uint16_t value) {
        // A refused address never reaches the store, so a refused write leaves the stored value as
        // it was.
        if (refused(address) || store().write(address, value) == WriteResult::Ng) {
            return std::string(kWriteNgReply);
        }
        return std::string(options_.faults.malformedParamReplies ? kMalformedWriteReply
                                                                 : kWriteOkReply);
    }

    void send(const std::string& reply) {
        // Past silentAfter the frame has still been applied to the model; only the reply is held
        // back.
        if (reached(options_.faults.silentAfter)) return;
        if (options_.faults.replyDelay.count() > 0) {
            // The delay holds up the whole loop, so the model does not step meanwhile; the next
            // step catches up by elapsed time.
            sleepUnlessStopped(options_.faults.replyDelay, stopRequested_);
        }
        io_.writeAll(reply);
    }

    // stores_ is indexed by the numeric value of currentModel_.
    ParamStore& store() { return stores_[static_cast<std::size_t>(currentModel_)]; }
    const ParamStore& store() const { return stores_[static_cast<std::size_t>(currentModel_)]; }

    const SimOptions& options_;
    const std::atomic<int32_t>& stopRequested_;
    const std::atomic<ModelKind>& requestedModel_;
    MasterPortIo io_;
    // Each model keeps its own written values across model switches.
    std::array<ParamStore, kModelCount> stores_{ParamStore(kModelRx11), ParamStore(kModelRx12)};
    ModelKind currentModel_;
    DriverModel model_;
    // start_ is declared before lastStep_, so lastStep_ starts from its value.
    const Clock::time_point start_ = Clock::now();
    Clock::time_point lastStep_ = start_;
    bool overcurrentRaised_ = false;
    int64_t telemetryFramesSent_ = 0;
};

}  // namespace

// thread_ is the last member, so stopRequested_ and model_ exist before the thread reads them; the
// thread works on its own moved copy of the options.
SimDriver::SimDriver(int fd, SimOptions options)
    : model_(options.model),
      thread_([this, fd, options = std::move(options)] { run(fd, options); }) {}

// The loop checks the flag on each pass; the join waits for that pass to end.
SimDriver::~SimDriver() {
    stopRequested_.store(1);
    thread_.join();
}

void SimDriver::run(int fd, SimOptions options) {
    DriverSession session(fd, options, stopRequested_, model_);
    session.serve();
}

}  // namespace kovra::sim
