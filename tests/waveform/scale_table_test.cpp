// The scale table every view of a channel's scale reads: the page's lists, the plot's factor and
// band texts.
#include "waveform/scale_table.h"

#include <gtest/gtest.h>

namespace kovra {
namespace {

TEST(ScaleTable, WideSpeedEntriesActLikeTheStandardOnesAtTheSameIndex) {
    const auto standard = scaleList(SignalKind::Speed);
    const auto wide = scaleList(SignalKind::Speed, true);
    ASSERT_EQ(standard.size(), wide.size());
    EXPECT_EQ(wide[2].text, "2000");
    EXPECT_EQ(standard[2].text, "1500");
    for (size_t i = 0; i < wide.size(); ++i) {
        EXPECT_EQ(wide[i].factor, standard[i].factor) << i;
        EXPECT_EQ(wide[i].labels.top, standard[i].labels.top) << i;
        EXPECT_EQ(wide[i].labels.bottomInset, standard[i].labels.bottomInset) << i;
    }
}

TEST(ScaleTable, EachEntryDoublesTheResolutionAndNoSelectionDrawsAtTheFirst) {
    for (const SignalKind kind : {SignalKind::DrivePowerVoltage, SignalKind::Speed,
                                  SignalKind::Current, SignalKind::VoltageInput}) {
        const auto list = scaleList(kind);
        ASSERT_FALSE(list.empty());
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].factor, 1 << i) << signalKindName(kind) << " entry " << i;
        }
        EXPECT_EQ(scaleFactor(kind, -1), 1) << signalKindName(kind);
        EXPECT_EQ(scaleLabels(kind, 99, kModelRx11).top, list[0].labels.top);
    }
    // Bits and positions have no list; their texts are fixed, a position's by the model.
    EXPECT_TRUE(scaleList(SignalKind::Bit).empty());
    EXPECT_TRUE(scaleList(SignalKind::Position, true).empty());
    EXPECT_EQ(scaleFactor(SignalKind::Position, 3), 1);
    EXPECT_EQ(scaleLabels(SignalKind::Position, 0, kModelRx11).top, "20000");
    EXPECT_EQ(scaleLabels(SignalKind::Position, 0, kModelRx12).bottom, "1");
    EXPECT_EQ(scaleLabels(SignalKind::VoltageInput, 2, kModelRx11).top, "1.25");
}

}  // namespace
}  // namespace kovra
