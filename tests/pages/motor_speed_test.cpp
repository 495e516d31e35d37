// Typed speeds as the Motor Control page reads them, and the control byte of its toggles.
#include "pages/motor_speed.h"

#include <gtest/gtest.h>

#include <limits>

#include "params/decimal_text.h"

namespace kovra::pages {
namespace {

// Leading spaces and tabs are skipped, one sign is allowed, and digits are read up to the first
// non-digit. With no digits the result is 0, as for " - 5" and "--5". Values out of range saturate
// at the int32_t bounds.
TEST(MotorSpeed, TypedTextsReadAsTheirLeadingWholeNumber) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"1000", 1000},
        {"-500", -500},
        {"+250", 250},
        {"  \t 42", 42},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {" - 5", 0},
        {"1 000", 1},
        {"--5", 0},
        {"-0", 0},
        {"99999999999", std::numeric_limits<int32_t>::max()},
        {"-99999999999", std::numeric_limits<int32_t>::min()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseDecimalSaturated(c.text), c.value) << '"' << c.text << '"';
    }
}

// Every model here, including the unknown -1, limits speeds to 3000. limited is set only when a
// value was clamped, so text with no number reads as 0 and is not limited.
TEST(MotorSpeed, SpeedsAreHeldWithinTheLimitOfEveryModel) {
    const struct {
        const char* text;
        int16_t rpm;
        bool limited;
    } cases[] = {
        {"3000", 3000, false}, {"-3000", -3000, false}, {"3001", 3000, true},
        {"5000", 3000, true},  {"-5000", -3000, true},  {"99999999999", 3000, true},
        {"70000", 3000, true},  // would wrap to 4464 in 16 bits
        {"letters", 0, false},
    };
    for (ModelKind model : {kModelRx11, kModelRx12, ModelKind{-1}}) {
        EXPECT_EQ(maxSpeedRpm(model), 3000);
        for (const auto& c : cases) {
            const SpeedEntry entry = readSpeedEntry(c.text, model);
            EXPECT_EQ(entry.rpm, c.rpm) << c.text << " model " << model;
            EXPECT_EQ(entry.limited, c.limited) << c.text << " model " << model;
        }
    }
}

// Operation is 0x01, brake release 0x08 and error reset 0x20, ORed together, so all three give
// 0x29.
TEST(MotorSpeed, ControlBitsOfTheToggles) {
    EXPECT_EQ(controlBitsFor(false, false, false), 0x00);
    EXPECT_EQ(controlBitsFor(true, false, false), 0x01);
    EXPECT_EQ(controlBitsFor(false, true, false), 0x08);
    EXPECT_EQ(controlBitsFor(false, false, true), 0x20);
    EXPECT_EQ(controlBitsFor(true, true, true), 0x29);
}

}  // namespace
}  // namespace kovra::pages
