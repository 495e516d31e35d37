#include "link/frame_receiver.h"

#include <string_view>

namespace kovra {

ReceiveResult receiveOneFrame(ByteReader& reader, FrameSink& sink) {
    char frame[64] = {};
    if (reader.readExact(frame, 1) != 1) return ReceiveResult::NothingRead;
    if (frame[0] == '$') {
        sink.onParamReplyStart(reader);
        return ReceiveResult::ParamReply;
    }
    if (frame[0] != '#') return ReceiveResult::Dropped;

    // No look-ahead: the two characters are consumed whatever they are, so a second "#" here
    // loses the frame that it starts.
    if (reader.readExact(frame + 1, 2) != 2) return ReceiveResult::Dropped;

    if (frame[1] == 'A' && frame[2] >= '1' && frame[2] <= '6') {
        const bool complete =
            reader.readExact(frame + 3, kTelemetryFrameLength - 3) == kTelemetryFrameLength - 3;
        const auto telemetry = complete
                                   ? parseTelemetry(std::string_view(frame, kTelemetryFrameLength))
                                   : std::nullopt;
        if (telemetry) sink.onTelemetry(*telemetry);
        if (frame[2] == '6') sink.onA6Header();
        return telemetry ? ReceiveResult::Telemetry : ReceiveResult::Dropped;
    }
    if (frame[1] == '8' && frame[2] == 'C') {
        // The acknowledgement's last three characters are read and not examined.
        reader.readExact(frame + 3, 3);
        sink.onAcknowledgement();
        return ReceiveResult::Acknowledgement;
    }
    return ReceiveResult::Dropped;
}

}  // namespace kovra
