// Splits the driver's byte stream into frames by exact-count reads, never looking ahead.
#pragma once

#include "link/byte_reader.h"
#include "link/wire_codec.h"

namespace kovra {

// What the receiver hands on; each call happens on the receive thread.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void onTelemetry(const TelemetryFrame& frame) = 0;
    virtual void onAcknowledgement() = 0;
    // A "$" was read: the parameter-reply parser reads the rest of the reply from `reader`.
    virtual void onParamReplyStart(ByteReader& reader) = 0;
    // After every "#A6" header, whether its body then passed or not (and after onTelemetry when
    // it did), so a waveform capture advances once per header.
    virtual void onA6Header() = 0;
};

enum class ReceiveResult {
    NothingRead,  // the first read timed out empty
    Telemetry,
    Acknowledgement,
    ParamReply,
    Dropped,  // a character outside a frame, an unknown pair, a short or bad frame
};

// One pass of the framing: reads one character and, if it starts a frame, the rest of it.
ReceiveResult receiveOneFrame(ByteReader& reader, FrameSink& sink);

}  // namespace kovra
