// libFuzzer target for the receive path: the framing over arbitrary bytes, with the parameter
// reply parser behind "$" as the receive thread has it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "link/driver_telemetry.h"
#include "link/frame_receiver.h"
#include "params/param_reply_parser.h"
#include "support/string_reader.h"

namespace {

using namespace kovra;

class SnapshotSink : public FrameSink {
public:
    void onTelemetry(const TelemetryFrame& frame) override { driverTelemetry.apply(frame); }
    void onAcknowledgement() override { driverTelemetry.frameSeen.store(1); }
    void onParamReplyStart(ByteReader& reader) override { parseParamReply(reader); }
    void onA6Header() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The input as a link that has nothing more once it is used up.
    test::StringReader reader(std::string(reinterpret_cast<const char*>(data), size));
    SnapshotSink sink;
    while (!reader.atEnd()) {
        if (receiveOneFrame(reader, sink) == ReceiveResult::NothingRead) __builtin_trap();
    }
    return 0;
}
