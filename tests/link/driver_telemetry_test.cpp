/*
 * Checks the telemetry store. A fresh DriverTelemetry holds 0xFFFF in every frame word and zero in
 * every channel and in frameSeen. apply then spreads each telemetry type's two words over its
 * channels and keeps the raw words.
 */
#include "link/driver_telemetry.h"

#include <gtest/gtest.h>

namespace kovra {
namespace {

TEST(DriverTelemetry, StartsWithNoValues) {
    DriverTelemetry t;
    for (const auto& w : t.frameWords) EXPECT_EQ(w.load(), 0xFFFF);
    for (const auto& c : t.channels) EXPECT_EQ(c.load(), 0);
    EXPECT_EQ(t.frameSeen.load(), 0);
}

TEST(DriverTelemetry, ExpandsEachTypeIntoItsChannels) {
    DriverTelemetry t;
    t.apply({0xA1, 0x0009, 2400});
    EXPECT_EQ(t.channels[0], 1);  // Operation echoed
    EXPECT_EQ(t.channels[1], 0);
    EXPECT_EQ(t.channels[3], 1);  // Running
    EXPECT_EQ(t.channels[kChannelDriveVoltage], 2400);

    // For 0xA2, channel 9 takes bit 0 of word 1, so word 1 fills channels 9 to 24 and word 2's
    // bits 0 to 13 fill 25 to 38.
    t.apply({0xA2, 0x8001, 0xFFFF});
    EXPECT_EQ(t.channels[9], 1);
    EXPECT_EQ(t.channels[24], 1);  // IN8, bit 15 of word 1
    EXPECT_EQ(t.channels[23], 0);
    EXPECT_EQ(t.channels[38], 1);  // OUT6, bit 13 of word 2; bits 14 and 15 go nowhere
    EXPECT_EQ(t.channels[39], 0);

    t.apply({0xA3, 0xFFFF, 1500});
    EXPECT_EQ(t.channels[kChannelSpeed1], -1);  // speeds are signed
    EXPECT_EQ(t.channels[kChannelSpeed1 + 1], 1500);

    t.apply({0xA4, 0xFFFF, 7});
    EXPECT_EQ(t.channels[kChannelPosition1], 65535);  // positions are not
    t.apply({0xA5, 12, 34});
    EXPECT_EQ(t.channels[kChannelCurrent1 + 1], 34);
    t.apply({0xA6, 2400, 1200});
    EXPECT_EQ(t.channels[kChannelVoltage1], 2400);
    EXPECT_EQ(t.channels[46], 1200);

    // Raw words are stored two per type: 0xA3 goes to indexes 4 and 5, and 0xA6's second word goes
    // to 11.
    EXPECT_EQ(t.frameWords[4], 0xFFFF);
    EXPECT_EQ(t.frameWords[5], 1500);
    EXPECT_EQ(t.frameWords[11], 1200);
}

}  // namespace
}  // namespace kovra
