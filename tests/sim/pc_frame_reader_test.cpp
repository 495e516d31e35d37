/*
 * Feeds receivePcFrame raw streams as the PC would send them, each through a test::StringReader,
 * and compares the one frame it returns. Well-formed motion commands and parameter read or write
 * requests come back split into kind, control bits, speeds, address and value. A bad checksum, a
 * wrong terminator, a cut-short frame, an unknown code or a stray character each yields a Dropped
 * frame, and an empty stream yields a value-initialised one.
 */
#include "sim/pc_frame_reader.h"

#include <gtest/gtest.h>

#include "link/wire_codec.h"
#include "support/string_reader.h"

namespace kovra::sim {

// Lets gtest print a PcFrame when an EXPECT_EQ fails; gtest finds it by argument-dependent lookup,
// so it stays in PcFrame's namespace, and the control bits go through int so they print as a
// number.
void PrintTo(const PcFrame& f, std::ostream* os) {
    *os << "kind " << static_cast<int>(f.kind) << " control " << int{f.controlBits} << " speeds "
        << f.speed1 << "," << f.speed2 << " address " << f.address << " value " << f.value;
}

namespace {

struct FrameCase {
    const char* name;
    std::string stream;
    PcFrame expected;
};

// The rejected cases equal this only when every other field holds its default, so a dropped frame
// carries nothing of what was read.
constexpr PcFrame kDropped{.kind = PcFrameKind::Dropped};

TEST(PcFrameReader, SplitsAndChecksWhatThePcSends) {
    const FrameCase cases[] = {
        {"motion command",
         "#8C010003E8FC182B\r",
         {.kind = PcFrameKind::MotionCommand,
          .controlBits = 0x01,
          .speed1 = 1000,
          .speed2 = -1000}},
        {"end of link",
         "#8C80000000000050\r",
         {.kind = PcFrameKind::MotionCommand, .controlBits = 0x80}},
        {"motion command with a bad checksum", "#8C010003E8FC182C\r", kDropped},
        {"motion command without CR", "#8C010003E8FC182B\n", kDropped},
        {"motion command cut short", "#8C010003E8", kDropped},
        {"unknown code", "#8D010003E8FC182B\r", kDropped},
        {"read request", "$00R001E02*\r", {.kind = PcFrameKind::ParamRead, .address = 30}},
        {"write request",
         "$00W00321B580C*\r",
         {.kind = PcFrameKind::ParamWrite, .address = 50, .value = 7000}},
        {"initialise request",
         "$00W0015000077*\r",
         {.kind = PcFrameKind::ParamWrite, .address = 0x15, .value = 0}},
        {"read request with a bad checksum", "$00R001E03*\r", kDropped},
        {"read request without the star", "$00R001E02#\r", kDropped},
        {"write request cut short", "$00W00321B58", kDropped},
        {"unknown request", "$00X001E02*\r", kDropped},
        {"stray character", "x", kDropped},
        {"nothing", "", PcFrame{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::StringReader reader(c.stream);
        EXPECT_EQ(receivePcFrame(reader), c.expected);
    }
}

TEST(PcFrameReader, AcceptsTheChecksumInEitherCase) {
    std::string frame = buildMotionCommand(0x01, 1000, -1000);  // checksum "2B"
    // Index 16 is the last checksum digit: '#', two code characters and twelve data digits come
    // first, then the two checksum digits, then CR.
    frame[16] = 'b';
    test::StringReader reader(frame);
    EXPECT_EQ(receivePcFrame(reader).kind, PcFrameKind::MotionCommand);
}

}  // namespace
}  // namespace kovra::sim
