#include "sim/param_store.h"

#include <gtest/gtest.h>

#include <optional>

namespace kovra::sim {
namespace {

struct ReadCase {
    ModelKind model;
    int address;
    std::optional<uint16_t> expected;  // nothing: NG
};

TEST(ParamStore, ReadsFactoryDefaultsAndRefusesUnreadableAddresses) {
    const ReadCase cases[] = {
        {kModelRx11, 30, 100},             // total gain
        {kModelRx11, 37, 0},               // communication time-out: off from the factory
        {kModelRx11, 50, 1000},            // speed proportional gain, RX11 range
        {kModelRx12, 50, 200},             // the same within RX12's smaller range
        {kModelRx11, 137, 3000},           // last table switch speed
        {kModelRx11, 149, 0},              // KEY_DATA: readable, not shown
        {kModelRx12, 39, 1},               // node device id exists on RX12 only
        {kModelRx11, 39, 0},               // shown but never read: the read-back asks for it
        {kModelRx11, 35, 0},               // likewise
        {kModelRx11, 69, std::nullopt},    // neither read nor shown
        {kModelRx11, 29, std::nullopt},    // below the table
        {kModelRx11, 150, std::nullopt},   // above it
        {kModelRx11, 0x15, std::nullopt},  // the initialise address is write-only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " address " << c.address);
        EXPECT_EQ(ParamStore(c.model).read(c.address), c.expected);
    }
}

TEST(ParamStore, DefaultsLieWithinEveryRange) {
    for (ModelKind model : {kModelRx11, kModelRx12}) {
        const ParamStore store(model);
        const ParamTable table = paramTable(model);
        for (int i = 0; i < kParamCount; ++i) {
            EXPECT_GE(store.value(paramAddress(i)), table[i].minValue) << paramAddress(i);
            EXPECT_LE(store.value(paramAddress(i)), table[i].maxValue) << paramAddress(i);
        }
    }
}

struct WriteCase {
    ModelKind model;
    int address;
    uint16_t word;
    WriteResult expected;
};

TEST(ParamStore, WritesWithinTheEntrysRangeOnly) {
    const WriteCase cases[] = {
        {kModelRx11, 30, 200, WriteResult::Ok},
        {kModelRx11, 30, 201, WriteResult::Ng},
        {kModelRx11, 50, 7000, WriteResult::Ok},
        {kModelRx12, 50, 7000, WriteResult::Ng},  // RX12 tops out at 500
        {kModelRx12, 39, 127, WriteResult::Ok},
        {kModelRx11, 39, 127, WriteResult::Ng},     // 0 to 0 on RX11
        {kModelRx11, 52, 0xFFFF, WriteResult::Ok},  // -1 within the unchecked range
        {kModelRx11, 30, 0xFFFF, WriteResult::Ng},  // -1 below 0
        {kModelRx11, 29, 0, WriteResult::Ng},
        {kModelRx11, 150, 0, WriteResult::Ng},
        {kModelRx11, 0x15, 1, WriteResult::Ng},  // only 0 initialises
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " address " << c.address);
        ParamStore store(c.model);
        EXPECT_EQ(store.write(c.address, c.word), c.expected);
        if (c.expected == WriteResult::Ok) {
            EXPECT_EQ(store.read(c.address), c.word);
        }
    }
}

TEST(ParamStore, InitialiseRestoresFactoryDefaultsAndFeedsTheModel) {
    ParamStore store(kModelRx11);
    ASSERT_EQ(store.write(32, 10), WriteResult::Ok);
    ASSERT_EQ(store.write(37, 5), WriteResult::Ok);
    EXPECT_DOUBLE_EQ(store.modelSettings().accelerationTimeS, 0.1);
    EXPECT_DOUBLE_EQ(store.modelSettings().commTimeoutS, 0.5);
    EXPECT_EQ(store.write(0x15, 0), WriteResult::Ok);
    EXPECT_EQ(store.read(32), 100);
    EXPECT_DOUBLE_EQ(store.modelSettings().accelerationTimeS, 1.0);
    EXPECT_DOUBLE_EQ(store.modelSettings().stopTimeS, 0.5);
    EXPECT_DOUBLE_EQ(store.modelSettings().commTimeoutS, 0.0);
}

}  // namespace
}  // namespace kovra::sim
