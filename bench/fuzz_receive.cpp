// libFuzzer target for the receive path: the framing over arbitrary bytes, with the parameter
// reply parser behind "$" as the receive thread has it.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "link/driver_telemetry.h"
#include "link/frame_receiver.h"
#include "params/param_reply_parser.h"

namespace {

using namespace kovra;

// The fuzz input as a link that has nothing more once it is used up.
class InputReader : public ByteReader {
public:
    InputReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t readExact(char* buffer, std::size_t count) override {
        const std::size_t n = std::min(count, size_ - position_);
        std::memcpy(buffer, data_ + position_, n);
        position_ += n;
        return n;
    }
    bool atEnd() const { return position_ == size_; }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

class SnapshotSink : public FrameSink {
public:
    void onTelemetry(const TelemetryFrame& frame) override { driverTelemetry.apply(frame); }
    void onAcknowledgement() override { driverTelemetry.frameSeen.store(1); }
    void onParamReplyStart(ByteReader& reader) override { parseParamReply(reader); }
    void onA6Header() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    InputReader reader(data, size);
    SnapshotSink sink;
    while (!reader.atEnd()) {
        if (receiveOneFrame(reader, sink) == ReceiveResult::NothingRead) __builtin_trap();
    }
    return 0;
}
