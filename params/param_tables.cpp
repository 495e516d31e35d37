/*
 * Builds the parameter tables of both model families from run lists and maps table entries to the
 * 38 edit-box slots of the Parameter Settings page. fillTable expands each FlagRun into the flags
 * and bounds of every address in its range, then each NameRun into names converted to CP932.
 * buildParamDefs fills one 120-entry block per model in the shared paramDefs array, and paramTable
 * hands out a span over one block. pageSlot and slotAddress read only RX11's showFlag, which is
 * enough because both flag lists mark the same addresses as shown: 30 to 51 and 130 to 145.
 */
#include "params/param_tables.h"

#include <algorithm>

#include "params/cp932.h"

namespace kovra {
namespace {

// Flags and ranges come in runs of consecutive addresses with the same values.
struct FlagRun {
    // Inclusive on both ends, because fillTable loops with <=, so a run of one address has
    // firstAddress == lastAddress.
    int firstAddress;
    int lastAddress;
    // Copied as they stand into ParamDef::readFlag and ParamDef::showFlag of each address in the
    // run.
    int32_t readFlag;
    int32_t showFlag;
    // Inclusive bounds; a run of 0 to 0 (address 35 on either model) lets only the value 0
    // through.
    int32_t minValue;
    int32_t maxValue;
};

// One name shared by every address of the run, so the run 96 to 106 gives eleven entries the same
// bytes.
struct NameRun {
    int firstAddress;
    int lastAddress;
    // Kept as UTF-8 in the source; fillTable converts it to CP932 once per run.
    const char* utf8Name;
};

// Entries the page does not show are never range checked; these bounds only reach the file.
constexpr int32_t kUncheckedMin = -32768;
// kUncheckedMin is the smallest int16_t, while kUncheckedMax is one above the largest.
constexpr int32_t kUncheckedMax = 32768;

// The runs cover 30 to 149 without gap or overlap, so every entry gets its flags; an address left
// out would keep the zero flags and bounds of the value-initialized array. RX11 differs from RX12
// at, for instance, address 39 (not read, bounds 0 to 0, against 0 to 127) and 40 to 49 (up to 11,
// against 9).
constexpr FlagRun kRx11Flags[] = {
    {30, 31, 1, 1, 0, 200},
    {32, 33, 1, 1, 0, 500},
    {34, 34, 1, 1, 0, 1},
    {35, 35, 0, 1, 0, 0},
    {36, 36, 1, 1, 0, 100},
    {37, 37, 1, 1, 0, 5},
    {38, 38, 1, 1, 0, 500},
    {39, 39, 0, 1, 0, 0},
    {40, 49, 1, 1, 0, 11},
    {50, 50, 1, 1, 0, 7000},
    {51, 51, 1, 1, 0, 500},
    {52, 68, 1, 0, kUncheckedMin, kUncheckedMax},
    {69, 69, 0, 0, kUncheckedMin, kUncheckedMax},
    {70, 95, 1, 0, kUncheckedMin, kUncheckedMax},
    {96, 106, 0, 0, kUncheckedMin, kUncheckedMax},
    {107, 108, 1, 0, kUncheckedMin, kUncheckedMax},
    {109, 129, 0, 0, kUncheckedMin, kUncheckedMax},
    {130, 137, 1, 1, 0, 3000},
    {138, 145, 1, 1, 0, 7000},
    {146, 148, 0, 0, kUncheckedMin, kUncheckedMax},
    {149, 149, 1, 0, kUncheckedMin, kUncheckedMax},
};

// Its shown addresses match kRx11Flags exactly, which pageSlot and slotAddress rely on.
constexpr FlagRun kRx12Flags[] = {
    {30, 31, 1, 1, 0, 200},
    {32, 33, 1, 1, 0, 500},
    {34, 34, 1, 1, 0, 1},
    {35, 35, 0, 1, 0, 0},
    {36, 36, 1, 1, 0, 100},
    {37, 37, 1, 1, 0, 5},
    {38, 38, 1, 1, 0, 500},
    {39, 39, 1, 1, 0, 127},
    {40, 49, 1, 1, 0, 9},
    {50, 51, 1, 1, 0, 500},
    {52, 119, 1, 0, kUncheckedMin, kUncheckedMax},
    {120, 125, 0, 0, kUncheckedMin, kUncheckedMax},
    {126, 128, 1, 0, kUncheckedMin, kUncheckedMax},
    {129, 129, 0, 0, kUncheckedMin, kUncheckedMax},
    {130, 137, 1, 1, 0, 3000},
    {138, 145, 1, 1, 0, 500},
    {146, 148, 0, 0, kUncheckedMin, kUncheckedMax},
    {149, 149, 1, 0, kUncheckedMin, kUncheckedMax},
};

// Gaps in the names are significant: the driver's own tools show them this way, and the file
// carries them byte for byte. The thermal names of RX12 use ideographic spaces (U+3000), one
// after "×" or "÷" and two after "時定数" or "レベル"; everything else is ASCII spaces.
constexpr NameRun kRx11Names[] = {
    {30, 30, "モータ1 トータルゲイン"},
    {31, 31, "モータ2 トータルゲイン"},
    {32, 32, "加速時間"},
    {33, 33, "減速時間"},
    {34, 34, "非常停止A/B接点(0でB接点)"},
    {35, 35, "(未使用)"},
    {36, 36, "パルス指令比例ゲイン"},
    {37, 37, "通信タイムアウト時間"},
    {38, 38, "起動入力OFF時減速時間"},
    {39, 39, "(未使用)"},
    {40, 40, "送信データ選択1"},
    {41, 41, "送信データ選択2"},
    {42, 42, "送信データ選択3"},
    {43, 43, "送信データ選択4"},
    {44, 44, "送信データ選択5"},
    {45, 45, "送信データ選択6"},
    {46, 46, "送信データ選択7"},
    {47, 47, "送信データ選択8"},
    {48, 48, "送信データ選択9"},
    {49, 49, "送信データ選択10"},
    {50, 50, "速度比例ゲイン"},
    {51, 51, "速度積分ゲイン"},
    {52, 52, "D成分比例ゲイン"},
    {53, 53, "D成分積分ゲイン"},
    {54, 54, "Q成分比例ゲイン"},
    {55, 55, "Q成分積分ゲイン"},
    {56, 56, "ゲイン比率"},
    {57, 57, "最大速度制限"},
    {58, 58, "ソフトバージョン"},
    {59, 59, "異常停止無効 0:有効 1:無効"},
    {60, 60, "進角2"},
    {61, 61, "進角1"},
    {62, 62, "進角ベース"},
    {63, 63, "正弦波モード"},
    {64, 64, "エンコーダオフセット"},
    {65, 65, "1軸で使用する時（デバッグ用）"},
    {66, 66, "界磁制御"},
    {67, 67, "低電圧監視無効"},
    {68, 68, "手動時 急停止の減速時間"},
    {69, 69, "(未使用)"},
    {70, 70, "ソフト過負荷異常"},
    {71, 71, "サーマル電流値×"},
    {72, 72, "サーマル電流値>>"},
    {73, 73, "サーマル時定数"},
    {74, 74, "サーマルレベル"},
    {75, 75, "サーマル時定数×"},
    {76, 76, "起動ブレーキディレイ1"},
    {77, 77, "停止ブレーキON回転数1"},
    {78, 78, "起動ブレーキディレイ2"},
    {79, 79, "不足電圧異常処理切換え"},
    {80, 80, "0:右軸(マスタ)1:左軸(スレーブ)"},
    {81, 81, "制御モード"},
    {82, 82, "速度誤差無効 0:有効    1:無効"},
    {83, 83, "速度誤差異常閾値"},
    {84, 84, "最低速度"},
    {85, 85, "偏差カウンタ制限H"},
    {86, 86, "偏差カウンタ制限L"},
    {87, 87, "ロック検知閾値"},
    {88, 88, "速度指令係数"},
    {89, 89, "非常停止入力時減速時間"},
    {90, 90, "モータ1 トルク低減率"},
    {91, 91, "モータ2 トルク低減率"},
    {92, 92, "ロック検知"},
    {93, 93, "速度誤差、過負荷保護異常発生中"},
    {94, 94, "パルス指令時に位置制御を行うか"},
    {95, 95, "ロック検知の時間"},
    {96, 106, "(未使用)"},
    {107, 107, "WDG有効"},
    {108, 108, "モニタ選択"},
    {109, 129, "(未使用)"},
    {130, 130, "テーブル切替速度1"},
    {131, 131, "テーブル切替速度2"},
    {132, 132, "テーブル切替速度3"},
    {133, 133, "テーブル切替速度4"},
    {134, 134, "テーブル切替速度5"},
    {135, 135, "テーブル切替速度6"},
    {136, 136, "テーブル切替速度7"},
    {137, 137, "テーブル切替速度8"},
    {138, 138, "比例ゲイン基準値1"},
    {139, 139, "比例ゲイン基準値2"},
    {140, 140, "比例ゲイン基準値3"},
    {141, 141, "比例ゲイン基準値4"},
    {142, 142, "比例ゲイン基準値5"},
    {143, 143, "比例ゲイン基準値6"},
    {144, 144, "比例ゲイン基準値7"},
    {145, 145, "比例ゲイン基準値8"},
    {146, 148, "(未使用)"},
    {149, 149, "KEY_DATA"},
};

// Like kRx11Names, these runs cover 30 to 149 without gap or overlap, so every entry gets a name.
constexpr NameRun kRx12Names[] = {
    {30, 30, "モータ1 トータルゲイン"},
    {31, 31, "モータ2 トータルゲイン"},
    {32, 32, "加速時間"},
    {33, 33, "減速時間"},
    {34, 34, "非常停止A/B接点(0でB接点)"},
    {35, 35, "(未使用)"},
    {36, 36, "パルス指令比例ゲイン"},
    {37, 37, "通信タイムアウト時間"},
    {38, 38, "起動入力OFF時減速時間"},
    {39, 39, "ノードデバイスID"},
    {40, 40, "送信データ選択1"},
    {41, 41, "送信データ選択2"},
    {42, 42, "送信データ選択3"},
    {43, 43, "送信データ選択4"},
    {44, 44, "送信データ選択5"},
    {45, 45, "送信データ選択6"},
    {46, 46, "送信データ選択7"},
    {47, 47, "送信データ選択8"},
    {48, 48, "送信データ選択9"},
    {49, 49, "送信データ選択10"},
    {50, 50, "速度比例ゲイン"},
    {51, 51, "速度積分ゲイン"},
    {52, 56, "(未使用)"},
    {57, 57, "最大速度制限"},
    {58, 58, "(未使用)"},
    {59, 59, "フェール無効"},
    {60, 60, "進角2"},
    {61, 61, "進角1"},
    {62, 62, "進角ベース"},
    {63, 65, "(未使用)"},
    {66, 66, "界磁制御"},
    {67, 67, "低電圧監視無効"},
    {68, 68, "(未使用)"},
    {69, 69, "ソフトバージョン"},
    {70, 70, "(未使用)"},
    {71, 71, "サーマル電流値×　24V400W仕様"},
    {72, 72, "サーマル電流値÷　24V400W仕様"},
    {73, 73, "サーマル時定数　　24V400W仕様"},
    {74, 74, "サーマルレベル　　24V400W仕様"},
    {75, 75, "サーマル時定数×　24V400W仕様"},
    {76, 76, "サーマル電流値×　24V200W仕様"},
    {77, 77, "サーマル電流値÷　24V200W仕様"},
    {78, 78, "サーマル時定数　　24V200W仕様"},
    {79, 79, "サーマルレベル　　24V200W仕様"},
    {80, 80, "サーマル時定数×　24V200W仕様"},
    {81, 81, "サーマル電流値×　48V400W仕様"},
    {82, 82, "サーマル電流値÷　48V400W仕様"},
    {83, 83, "サーマル時定数　　48V400W仕様"},
    {84, 84, "サーマルレベル　　48V400W仕様"},
    {85, 85, "サーマル時定数×　48V400W仕様"},
    {86, 86, "サーマル電流値×　48V200W仕様"},
    {87, 87, "サーマル電流値÷　48V200W仕様"},
    {88, 88, "サーマル時定数　　48V200W仕様"},
    {89, 89, "サーマルレベル　　48V200W仕様"},
    {90, 90, "サーマル時定数×　48V200W仕様"},
    {91, 91, "起動ブレーキディレイ1"},
    {92, 92, "停止ブレーキON回転数1"},
    {93, 93, "起動ブレーキディレイ2"},
    {94, 94, "不足電圧異常処理切換え"},
    {95, 95, "(未使用)"},
    {96, 96, "制御モード"},
    {97, 97, "速度誤差異常ON/OFF(0でON)"},
    {98, 98, "速度誤差異常閾値"},
    {99, 99, "最低速度"},
    {100, 101, "(未使用)"},
    {102, 102, "ロック検知閾値"},
    {103, 103, "速度指令係数"},
    {104, 104, "非常停止入力時減速時間"},
    {105, 106, "(未使用)"},
    {107, 107, "進角カウント倍率"},
    {108, 108, "位置制御有無(未対応)"},
    {109, 109, "ロック検知解除までの時間"},
    {110, 110, "ロック検知の時間"},
    {111, 111, "速度誤差/過負荷保護異常フラグ"},
    {112, 112, "24V400W仕様HDCP閾値(ch1)"},
    {113, 113, "24V400W仕様HDCP閾値(ch2)"},
    {114, 114, "24V200W仕様HDCP閾値(ch1)"},
    {115, 115, "24V200W仕様HDCP閾値(ch2)"},
    {116, 116, "48V400W仕様HDCP閾値(ch1)"},
    {117, 117, "48V400W仕様HDCP閾値(ch2)"},
    {118, 118, "48V750W仕様HDCP閾値(ch1)"},
    {119, 119, "48V750W仕様HDCP閾値(ch2)"},
    {120, 125, "(未使用)"},
    {126, 126, "動作仕様"},
    {127, 127, "WDG_USE"},
    {128, 128, "モニタ選択"},
    {129, 129, "(未使用)"},
    {130, 130, "テーブル切替速度1"},
    {131, 131, "テーブル切替速度2"},
    {132, 132, "テーブル切替速度3"},
    {133, 133, "テーブル切替速度4"},
    {134, 134, "テーブル切替速度5"},
    {135, 135, "テーブル切替速度6"},
    {136, 136, "テーブル切替速度7"},
    {137, 137, "テーブル切替速度8"},
    {138, 138, "比例ゲイン基準値1"},
    {139, 139, "比例ゲイン基準値2"},
    {140, 140, "比例ゲイン基準値3"},
    {141, 141, "比例ゲイン基準値4"},
    {142, 142, "比例ゲイン基準値5"},
    {143, 143, "比例ゲイン基準値6"},
    {144, 144, "比例ゲイン基準値7"},
    {145, 145, "比例ゲイン基準値8"},
    {146, 148, "(未使用)"},
    {149, 149, "KEY_DATA"},
};

// `table` points at the first entry of one model's block. Each run address must lie in 30 to 149,
// since paramIndexOfAddress only subtracts 30; address 149 lands on index 119, the last entry. The
// two loops write different fields, so their order does not matter, and value keeps the zero that
// buildParamDefs gave it.
void fillTable(ParamDef* table, std::span<const FlagRun> flags, std::span<const NameRun> names) {
    for (const FlagRun& run : flags) {
        for (int address = run.firstAddress; address <= run.lastAddress; ++address) {
            ParamDef& entry = table[paramIndexOfAddress(address)];
            entry.readFlag = run.readFlag;
            entry.showFlag = run.showFlag;
            entry.minValue = run.minValue;
            entry.maxValue = run.maxValue;
        }
    }
    for (const NameRun& run : names) {
        // glibc always carries CP932; an empty name only if the conversion modules are missing.
        const std::string name = utf8ToCp932(run.utf8Name).value_or(std::string());
        for (int address = run.firstAddress; address <= run.lastAddress; ++address) {
            table[paramIndexOfAddress(address)].name = name;
        }
    }
}

// defs{} value-initializes every entry, so value starts at 0 and a field no run sets stays zero or
// empty. Model m's block starts at m * 120.
std::array<ParamDef, kModelCount * kParamCount> buildParamDefs() {
    std::array<ParamDef, kModelCount * kParamCount> defs{};
    fillTable(defs.data() + kModelRx11 * kParamCount, kRx11Flags, kRx11Names);
    fillTable(defs.data() + kModelRx12 * kParamCount, kRx12Flags, kRx12Names);
    return defs;
}

}  // namespace

// Filled once by buildParamDefs during static initialization; after that, code elsewhere changes
// the values in place.
std::array<ParamDef, kModelCount* kParamCount> paramDefs = buildParamDefs();

// No check on `model`: the span simply starts model * 120 entries into the array.
ParamTable paramTable(ModelKind model) {
    return ParamTable(paramDefs.data() + model * kParamCount, kParamCount);
}

// Counts the shown entries in [0, index) of RX11's table, so index may run from 0 to 120. Address
// 130 is index 100: indices 0 to 21 (30 to 51) are shown and 22 to 99 are not, so the result is
// 22. Address 39, index 9, gives slot 9.
int pageSlot(int index) {
    const ParamTable table = paramTable(kModelRx11);
    return static_cast<int>(
        std::count_if(table.begin(), table.begin() + index,
                      [](const ParamDef& entry) { return entry.showFlag == 1; }));
}

// Linear scan that inverts pageSlot for shown entries: slot 22 returns 130, and slot 37 returns
// 145.
int slotAddress(int slot) {
    const ParamTable table = paramTable(kModelRx11);
    int shown = 0;
    for (int index = 0; index < kParamCount; ++index) {
        if (table[index].showFlag != 1) continue;
        if (shown == slot) return paramAddress(index);
        ++shown;
    }
    // Reached for a negative slot or one of 38 or more.
    return -1;
}

// False on every model for addresses 34 to 36. Address 39 depends on
// modelFacts(model).hasNodeDeviceId, and unshown addresses are always false.
bool pageEntryActive(ModelKind model, int index) {
    return paramTable(model)[index].showFlag == 1 &&
           addressConfigurable(model, paramAddress(index));
}

}  // namespace kovra
