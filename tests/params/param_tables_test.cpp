/*
 * Checks the two model tables and the helpers built on them. Both models share one index space of
 * kParamCount entries, reached from an address through paramIndexOfAddress, and the page shows 38
 * of them in fixed slots. The models differ in which entries can be read, in bounds, in names and
 * in which slots are active. Names are stored as code page 932 bytes and compared through the
 * conversion helpers. The captions beside the edit boxes are derived from each model's bounds.
 */
#include "params/param_tables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "params/cp932.h"
#include "params/range_captions.h"

namespace kovra {
namespace {

const ParamDef& entryAt(ModelKind model, int address) {
    return paramTable(model)[paramIndexOfAddress(address)];
}

// Counts entries with a nonzero readFlag; RX11's 82 is also the number of requests a full Read
// sends.
int readableCount(ModelKind model) {
    const ParamTable table = paramTable(model);
    return static_cast<int>(
        std::count_if(table.begin(), table.end(), [](const ParamDef& e) { return e.readFlag; }));
}

TEST(ParamTables, ReadableCountsPerModel) {
    EXPECT_EQ(readableCount(kModelRx11), 82);
    EXPECT_EQ(readableCount(kModelRx12), 109);
}

TEST(ParamTables, ShownEntriesAndTheirSlotsAreTheSameInBothModels) {
    for (ModelKind model : {kModelRx11, kModelRx12}) {
        const ParamTable table = paramTable(model);
        for (int index = 0; index < kParamCount; ++index) {
            // Indexes 0 to 21 and 100 to 115 are shown, 38 in all; every other entry carries the
            // wide bounds -32768 to 32768.
            const bool shown = index <= 21 || (index >= 100 && index <= 115);
            EXPECT_EQ(table[index].showFlag, shown ? 1 : 0) << "model " << model << " " << index;
            EXPECT_EQ(table[index].value, 0);
            EXPECT_LE(table[index].minValue, table[index].maxValue);
            if (!shown) {
                EXPECT_EQ(table[index].minValue, -32768);
                EXPECT_EQ(table[index].maxValue, 32768);
            }
        }
    }
    // Address 30 is index 0 and slot 0, and slots follow the index up to 21, address 51. Slot 22
    // then takes address 130, and slot 37 address 145.
    EXPECT_EQ(pageSlot(paramIndexOfAddress(30)), 0);
    EXPECT_EQ(pageSlot(paramIndexOfAddress(51)), 21);
    EXPECT_EQ(pageSlot(paramIndexOfAddress(130)), 22);
    EXPECT_EQ(pageSlot(paramIndexOfAddress(145)), 37);
    // Every slot leads back to the address whose slot it is.
    for (int slot = 0; slot < kPageSlotCount; ++slot) {
        EXPECT_EQ(pageSlot(paramIndexOfAddress(slotAddress(slot))), slot) << slot;
    }
}

TEST(ParamTables, ModelDifferencesTheUserSees) {
    struct Case {
        int address;
        int32_t rx11Read, rx11Max, rx12Read, rx12Max;
    };
    // Per address: RX11's read flag and maximum, then RX12's. Address 39 is unreadable with
    // maximum 0 on RX11 but readable up to 127 on RX12. Several limits are lower on RX12, and
    // address 69 is readable only there.
    const Case cases[] = {
        {35, 0, 0, 0, 0},          {39, 0, 0, 1, 127},       {40, 1, 11, 1, 9},
        {49, 1, 11, 1, 9},         {50, 1, 7000, 1, 500},    {51, 1, 500, 1, 500},
        {138, 1, 7000, 1, 500},    {145, 1, 7000, 1, 500},   {130, 1, 3000, 1, 3000},
        {149, 1, 32768, 1, 32768}, {69, 0, 32768, 1, 32768}, {120, 0, 32768, 0, 32768},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entryAt(kModelRx11, c.address).readFlag, c.rx11Read) << c.address;
        EXPECT_EQ(entryAt(kModelRx11, c.address).maxValue, c.rx11Max) << c.address;
        EXPECT_EQ(entryAt(kModelRx12, c.address).readFlag, c.rx12Read) << c.address;
        EXPECT_EQ(entryAt(kModelRx12, c.address).maxValue, c.rx12Max) << c.address;
    }
}

TEST(ParamTables, NamesAreCodePage932Bytes) {
    // Ideographic space is 0x81 0x40, "×" is 0x81 0x7E, "÷" is 0x81 0x80.
    const std::string thermal = *utf8ToCp932("サーマル電流値");
    EXPECT_EQ(entryAt(kModelRx12, 71).name, thermal +
                                                "\x81\x7E\x81\x40"
                                                "24V400W" +
                                                *utf8ToCp932("仕様"));
    EXPECT_EQ(entryAt(kModelRx12, 72).name, thermal +
                                                "\x81\x80\x81\x40"
                                                "24V400W" +
                                                *utf8ToCp932("仕様"));
    EXPECT_EQ(entryAt(kModelRx12, 73).name, *utf8ToCp932("サーマル時定数") +
                                                "\x81\x40\x81\x40"
                                                "24V400W" +
                                                *utf8ToCp932("仕様"));
    EXPECT_EQ(entryAt(kModelRx11, 72).name, thermal + ">>");
    EXPECT_EQ(entryAt(kModelRx11, 82).name,
              *utf8ToCp932("速度誤差無効 0:有効") + "    1" + *utf8ToCp932(":無効"));
    EXPECT_EQ(entryAt(kModelRx11, 149).name, "KEY_DATA");
    EXPECT_EQ(entryAt(kModelRx11, 39).name, "(" + *utf8ToCp932("未使用") + ")");
    EXPECT_EQ(*cp932ToUtf8(entryAt(kModelRx12, 39).name), "ノードデバイスID");
    EXPECT_EQ(*cp932ToUtf8(entryAt(kModelRx11, 65).name), "1軸で使用する時（デバッグ用）");
    // Covers the whole of paramDefs, not only the entries named above.
    for (const ParamDef& entry : paramDefs) EXPECT_FALSE(entry.name.empty());
}

TEST(ParamTables, Cp932RejectsWhatItCannotCarry) {
    // A byte that is not UTF-8, a character code page 932 cannot hold, and a lone lead byte all
    // give nullopt; empty text converts to empty text.
    EXPECT_FALSE(utf8ToCp932("\xFF").has_value());
    EXPECT_FALSE(utf8ToCp932("🙂").has_value());
    EXPECT_FALSE(cp932ToUtf8("\x81").has_value());
    EXPECT_EQ(*utf8ToCp932(""), "");
}

TEST(ParamTables, PageEntryActive) {
    struct Case {
        int address;
        bool rx11, rx12;
    };
    // Addresses 34 to 36 are never active, 39 only on RX12, and the unshown 52 and 149 on neither
    // model.
    const Case cases[] = {{30, true, true},   {33, true, true},   {34, false, false},
                          {35, false, false}, {36, false, false}, {37, true, true},
                          {39, false, true},  {51, true, true},   {52, false, false},
                          {130, true, true},  {145, true, true},  {149, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(pageEntryActive(kModelRx11, paramIndexOfAddress(c.address)), c.rx11) << c.address;
        EXPECT_EQ(pageEntryActive(kModelRx12, paramIndexOfAddress(c.address)), c.rx12) << c.address;
    }
}

// The captions beside the edit boxes say what Write accepts: the unit and the table's bounds of
// the model; the templates carry those of the first model that lets the user type the value.
TEST(ParamTables, RangeCaptionsFollowTheTables) {
    struct Case {
        int address;
        const char* rx11;
        const char* rx12;
        const char* inTemplate;  // nullptr: none
    };
    // Where the models differ, the template keeps RX11's bounds, as for 40 and 50, except at 39,
    // which only RX12 lets the user type, so the template shows 127. Inactive addresses 34, 36, 52
    // and 149 get no caption, while RX11's inactive 39 still gets "[0 ～ 0]".
    const Case cases[] = {
        {30, "%[0 ～ 200]", "%[0 ～ 200]", "%[0 ～ 200]"},
        {31, "%[0 ～ 200]", "%[0 ～ 200]", "%[0 ～ 200]"},
        {32, "(×0.01) sec[0 ～ 500] ", "(×0.01) sec[0 ～ 500] ", "(×0.01) sec[0 ～ 500] "},
        {33, "(×0.01) sec[0 ～ 500] ", "(×0.01) sec[0 ～ 500] ", "(×0.01) sec[0 ～ 500] "},
        {34, nullptr, nullptr, nullptr},
        {36, nullptr, nullptr, nullptr},
        {37, "(×0.1) sec[0 ～ 5] ", "(×0.1) sec[0 ～ 5] ", "(×0.1) sec[0 ～ 5] "},
        {38, "(×0.01) sec[0 ～ 500] ", "(×0.01) sec[0 ～ 500] ", "(×0.01) sec[0 ～ 500] "},
        {39, "[0 ～ 0]", "[0 ～ 127]", "[0 ～ 127]"},
        {40, "[0 ～ 11]", "[0 ～ 9]", "[0 ～ 11]"},
        {49, "[0 ～ 11]", "[0 ～ 9]", "[0 ～ 11]"},
        {50, "%[0 ～ 7000]", "%[0 ～ 500]", "%[0 ～ 7000]"},
        {51, "%[0 ～ 500]", "%[0 ～ 500]", "%[0 ～ 500]"},
        {52, nullptr, nullptr, nullptr},
        {130, "rpm[0 ～ 3000]", "rpm[0 ～ 3000]", "rpm[0 ～ 3000]"},
        {137, "rpm[0 ～ 3000]", "rpm[0 ～ 3000]", "rpm[0 ～ 3000]"},
        {138, "%[0 ～ 7000]", "%[0 ～ 500]", "%[0 ～ 7000]"},
        {145, "%[0 ～ 7000]", "%[0 ～ 500]", "%[0 ～ 7000]"},
        {149, nullptr, nullptr, nullptr},
    };
    // nullopt prints as "(none)" so absent and present captions compare as strings.
    const auto text = [](const std::optional<std::string>& caption) {
        return caption.value_or("(none)");
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(rangeCaption(kModelRx11, c.address)), c.rx11 ? c.rx11 : "(none)")
            << c.address;
        EXPECT_EQ(text(rangeCaption(kModelRx12, c.address)), c.rx12 ? c.rx12 : "(none)")
            << c.address;
        EXPECT_EQ(text(templateRangeCaption(c.address)), c.inTemplate ? c.inTemplate : "(none)")
            << c.address;
    }
}

}  // namespace
}  // namespace kovra
