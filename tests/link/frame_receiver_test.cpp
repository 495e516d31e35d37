/*
 * Drives receiveOneFrame over an in-memory stream and checks two things: what each pass returns
 * and what it hands to a FrameSink. runAll repeats the call until the reader is at its end,
 * writing one letter per pass, with a dot for Dropped. RecordingSink appends one letter per
 * callback in arrival order and keeps the decoded frames. Comparing the two strings shows passes
 * that consumed bytes without an event, and events that came without their own pass.
 */
#include "link/frame_receiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/string_reader.h"

namespace kovra {
namespace {

// Records what the framing hands on, as one letter per event: T(type) A $ 6.
struct RecordingSink : FrameSink {
    std::string events;
    std::vector<TelemetryFrame> frames;
    std::string paramTail;  // what the reply parser got to read after "$"

    void onTelemetry(const TelemetryFrame& frame) override {
        events += 'T';
        frames.push_back(frame);
    }
    void onAcknowledgement() override { events += 'A'; }
    void onParamReplyStart(ByteReader& reader) override {
        events += '$';
        // readExact's return is used as the count of bytes actually read, so only those reach
        // paramTail; seven covers the whole "00W17*\r" reply.
        char c[7];
        paramTail.assign(c, reader.readExact(c, sizeof c));
    }
    void onA6Header() override { events += '6'; }
};

std::string runAll(const std::string& stream, RecordingSink& sink) {
    test::StringReader reader(stream);
    std::string results;
    while (!reader.atEnd()) {
        switch (receiveOneFrame(reader, sink)) {
            case ReceiveResult::NothingRead:
                results += '0';
                break;
            case ReceiveResult::Telemetry:
                results += 'T';
                break;
            case ReceiveResult::Acknowledgement:
                results += 'A';
                break;
            case ReceiveResult::ParamReply:
                results += '$';
                break;
            case ReceiveResult::Dropped:
                results += '.';
                break;
        }
    }
    return results;
}

struct FramingCase {
    const char* name;
    std::string stream;
    const char* results;  // one letter per receive pass
    const char* events;   // what the sink saw
};

TEST(FrameReceiver, SplitsStreams) {
    const std::string a1 = "#A10009096055\r";
    const std::string a6 = withChecksum("#A609600960", "\r");
    // In the A6 case the garbled header still calls onA6Header before being dropped; for the valid
    // A6 frame the header callback comes after onTelemetry, giving "6T6" from two passes. "#A7"
    // goes in one dropped pass, then each "0" in its own. For the acknowledgement case, the stray
    // "\n" after "\r" costs a dot.
    const FramingCase cases[] = {
        {"one telemetry frame", a1, "T", "T"},
        {"acknowledgement then telemetry", "#8C0A\r\n" + a1, "A.T", "AT"},
        {"garbage before a frame is dropped byte by byte", "xy" + a1, "..T", "T"},
        {"#A7 loses three, then one by one", "#A7000" + a1, "....T", "T"},
        {"bad checksum", "#A1000909605A\r" + a1, ".T", "T"},
        {"short frame at end of stream", "#A1000909", ".", ""},
        {"A6 header runs the capture step even when bad", "#A6XXXXXXXXXXX" + a6, ".T", "6T6"},
        {"dollar hands over the stream", "$00W17*\r" + a1, "$T", "$T"},
        {"wrong terminator still accepted", "#A10009096055\n", "T", "T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        EXPECT_EQ(runAll(c.stream, sink), c.results);
        EXPECT_EQ(sink.events, c.events);
    }
}

TEST(FrameReceiver, SecondHashConsumesTheTypePair) {
    // "##A10009096055\r": the second "#" and "A" are read as the type pair and lost; "1" and
    // the rest are then dropped one by one, so no frame arrives.
    RecordingSink sink;
    const std::string results = runAll("##A10009096055\r", sink);
    EXPECT_EQ(sink.events, "");
    // One pass takes the three bytes "##A"; the remaining twelve bytes of "10009096055\r" are then
    // dropped one per pass.
    EXPECT_EQ(results, std::string(1 + 12, '.'));
}

TEST(FrameReceiver, StoresValidFrameValues) {
    RecordingSink sink;
    runAll("#A305DCFF0655\r", sink);
    ASSERT_EQ(sink.frames.size(), 1u);
    EXPECT_EQ(sink.frames[0].type, 0xA3);
    EXPECT_EQ(sink.frames[0].word1, 1500);
    // The second word arrives as 0xFF06 and is kept unsigned; read as a signed 16-bit value it is
    // -250.
    EXPECT_EQ(static_cast<int16_t>(sink.frames[0].word2), -250);
}

TEST(FrameReceiver, ParamReplyParserReadsTheRest) {
    RecordingSink sink;
    runAll("$00W17*\r", sink);
    EXPECT_EQ(sink.paramTail, "00W17*\r");
}

}  // namespace
}  // namespace kovra
