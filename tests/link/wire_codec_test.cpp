/*
 * Pins the wire codec to fixed examples: motion commands built from a control byte and two signed
 * speeds, the two-hex-digit checksum over a frame body, hex data words decoded without validation,
 * and telemetry frames accepted only when their checksum matches. The worked strings serve as the
 * contract, so any change to the frame layout or the checksum fails here.
 */
#include "link/wire_codec.h"

#include <gtest/gtest.h>

namespace kovra {
namespace {

struct MotionCase {
    uint8_t control;
    int16_t speed1, speed2;
    const char* frame;
};

TEST(WireCodec, BuildsMotionCommands) {
    // Frames read as #8C, then the control byte, then speed1 and speed2 as four hex digits each,
    // then the checksum and CR. For example, 1000 is 03E8 and -1000 in 16-bit two's complement is
    // FC18.
    const MotionCase cases[] = {
        {0x80, 0, 0, "#8C80000000000050\r"},
        {0x01, 1000, -1000, "#8C010003E8FC182B\r"},
        {0x01, 1000, 0, "#8C010003E8000027\r"},
        {0x00, -3000, 3000, "#8C0000F4480BB8"},  // prefix only: the speed encodings
    };
    for (const auto& c : cases) {
        const std::string frame = buildMotionCommand(c.control, c.speed1, c.speed2);
        // The length is checked even for the last case, whose expected text stops before the
        // checksum.
        EXPECT_EQ(frame.size(), kMotionCommandLength);
        EXPECT_EQ(frame.substr(0, std::string(c.frame).size()), c.frame);
    }
}

TEST(WireCodec, ChecksumMatchesWorkedExamples) {
    EXPECT_EQ(frameChecksum("#8C800000000000"), 0x50);
    EXPECT_EQ(frameChecksum("#A305DCFF06"), 0x55);
    EXPECT_EQ(frameChecksum("$00W00150000"), 0x77);
    // withChecksum places the two checksum digits between the body and the terminator.
    EXPECT_EQ(withChecksum("$00R001E", "*\r"), "$00R001E02*\r");
}

TEST(WireCodec, DecodesDataWordsWithoutValidation) {
    EXPECT_EQ(decodeHexWord("05DC"), 1500);
    EXPECT_EQ(decodeHexWord("FFFF"), 0xFFFF);
    // Lowercase digits count c - 55: 'a' is 42, not 10.
    EXPECT_EQ(decodeHexWord("000a"), 42);
}

struct TelemetryCase {
    const char* name;
    const char* frame;
    bool accepted;
    uint8_t type;
    uint16_t word1, word2;
};

TEST(WireCodec, ParsesTelemetryFrames) {
    // The first frame splits into type A1, word1 0009, word2 0960 and checksum 55. The speeds
    // frame's 55 matches the frameChecksum example of the same body above.
    const TelemetryCase cases[] = {
        {"status", "#A10009096055\r", true, 0xA1, 0x0009, 0x0960},
        {"speeds", "#A305DCFF0655\r", true, 0xA3, 1500, 0xFF06},
        {"terminator not examined", "#A10009096055X", true, 0xA1, 0x0009, 0x0960},
        {"wrong checksum", "#A1000909605A\r", false, 0, 0, 0},
        {"non-hex checksum", "#A100090960G5\r", false, 0, 0, 0},
        {"type 7", "#A70009096055\r", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parseTelemetry(c.frame);
        ASSERT_EQ(parsed.has_value(), c.accepted);
        if (!parsed) continue;
        EXPECT_EQ(parsed->type, c.type);
        EXPECT_EQ(parsed->word1, c.word1);
        EXPECT_EQ(parsed->word2, c.word2);
    }
    // A lowercase data word with a matching checksum is accepted and decodes wrongly.
    const std::string body = "#A300aa0000";
    const auto lower = parseTelemetry(withChecksum(body, "\r"));
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->word1, decodeHexWord("00aa"));
    // The checksum field is a hex number in either case: "2b" equals "2B".
    EXPECT_TRUE(parseTelemetry("#A3000000285B\r"));
    EXPECT_TRUE(parseTelemetry("#A3000000285b\r"));
}

}  // namespace
}  // namespace kovra
