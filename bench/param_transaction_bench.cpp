// Times the three parameter transactions against the simulated driver over a pseudo-terminal and
// prints each beside its floor: the waits the transaction must make (the pause after every
// exchange and the fixed 1.2 s) plus, on a real line, the wire time of its frames at 115200 baud.
// A pseudo-terminal has no baud rate, so here the measured time should sit just above the waits.
#include <chrono>
#include <cstdio>
#include <string>

#include "link/link_session.h"
#include "link/motion_command.h"
#include "link/wire_codec.h"
#include "params/headless_param_page.h"
#include "params/param_access.h"
#include "params/param_reply_parser.h"
#include "sim/simulated_port.h"

namespace kovra {
namespace {

using Seconds = std::chrono::duration<double>;

// Settle twice and the final wait.
constexpr Seconds kFixedWaits = 2 * kSettleWait + kFinalWait;
constexpr Seconds kCharTime{10.0 / 115200.0};  // one character of 8N1 at 115200 baud

// Slot texts that keep what the transactions put in them; every question answered Yes.
class BenchPage : public HeadlessParamPage {
public:
    void showMessage(const ParamMessage& message) override {
        std::fprintf(stderr, "message %d\n", message.stringId);
    }
};

struct Measure {
    const char* name;
    int exchanges;
    Seconds pause;
    int charsPerExchange;  // request and reply
};

void report(const char* model, const Measure& m, double seconds, bool completed) {
    const double waitsFloor = (m.exchanges * m.pause + kFixedWaits).count();
    const double wireFloor = waitsFloor + (m.exchanges * m.charsPerExchange * kCharTime).count();
    std::printf(
        "%s %-10s %3d exchanges: %.3f s | floor (waits) %.3f s, over by %.2f%% | floor on a "
        "115200 baud line %.3f s%s\n",
        model, m.name, m.exchanges, seconds, waitsFloor, 100.0 * (seconds / waitsFloor - 1.0),
        wireFloor, completed ? "" : " | FAILED");
}

template <class Transaction>
double timed(Transaction transaction, bool& completed) {
    const auto start = std::chrono::steady_clock::now();
    completed = transaction() == TransactionResult::Completed;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int countActive(ModelKind model) {
    int n = 0;
    for (int i = 0; i < kParamCount; ++i) n += pageEntryActive(model, i) ? 1 : 0;
    return n;
}

int countFlag(ModelKind model, int32_t ParamDef::*flag) {
    int n = 0;
    for (const ParamDef& entry : paramTable(model)) n += entry.*flag;
    return n;
}

bool benchModel(ModelKind model, const char* modelName) {
    sim::SimOptions options;
    options.model = model;
    auto sim = sim::openSimulatedPort(options);
    WorkerContext context;
    context.paramReplyParser = parseParamReply;
    const auto stopFrame = [] { storeMotionFrame(buildMotionCommand(0, 0, 0)); };
    LinkSession link(context, LinkHooks{stopFrame, {}, stopFrame});
    if (!sim.port || !link.open(sim.port->path()).link) {
        std::fprintf(stderr, "could not set up the simulated driver\n");
        return false;
    }

    BenchPage page;
    bool ok = false;
    bool allOk = true;
    double s = timed([&] { return readAllParams(page, model); }, ok);
    report(modelName, {"read", countFlag(model, &ParamDef::readFlag), kPauseAfterRead, 24}, s, ok);
    allOk &= ok;
    s = timed([&] { return writeAllParams(page, model); }, ok);
    report(modelName, {"write", countActive(model), kPauseAfterWrite, 24}, s, ok);
    allOk &= ok;
    // The initialise request itself has no pause after it; its read-back pauses 100 ms each.
    s = timed([&] { return initializeParams(page, model); }, ok);
    const int readBack = countFlag(model, &ParamDef::showFlag);
    const Seconds averagePause = Seconds(kPauseAfterWrite) * readBack / (readBack + 1);
    report(modelName, {"initialise", readBack + 1, averagePause, 24}, s, ok);
    allOk &= ok;

    link.close();
    return allOk;
}

}  // namespace
}  // namespace kovra

int main() {
    const bool rx11 = kovra::benchModel(kovra::kModelRx11, "RX11");
    const bool rx12 = kovra::benchModel(kovra::kModelRx12, "RX12");
    return rx11 && rx12 ? 0 : 1;
}
