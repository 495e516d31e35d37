// The persisted profile: every section and key of the settings store, read once at start-up
// and written once at the end, both in one fixed order.
//
// Stored values that would index a table are brought into range as they are read:
// "Machine_num" and "LANGUAGE" outside 0..1 become 0 (the first model, English), "PULSE_NUM1" to
// "PULSE_NUM4" outside -1..46 become -1 (channel off), "TRIGGER_CH_NUM" outside 0..4 becomes 0
// (no trigger channel), "TRIGGER_LEVEL_NUM" outside 0..3 becomes 0 (rising edge) and "SINGLE"
// outside 0..1 becomes 0 (off). A value that
// is not a number counts as missing and takes its default.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "waveform/waveform_capture.h"

namespace kovra {

namespace ui {
class SettingsStore;
}

struct AppProfile {
    int32_t restartFlag = 0;  // 0 until the program once ran to its main window
    QString logFolder;
    int32_t savedModel = 0;     // ModelKind
    int32_t languageIndex = 0;  // index into LanguageTable
    QString portText = QStringLiteral("COM");
    QString speedText1 = QStringLiteral("0");
    QString speedText2 = QStringLiteral("0");
    std::array<int32_t, kCaptureChannels> channelSources{};  // signal index, -1 = off
    std::array<QString, kCaptureChannels> scaleTexts;
    QString timeScaleText = QStringLiteral("30ms");
    int32_t triggerChannel = 0;  // 0 = none, 1..4
    int32_t triggerLevel = 0;    // 0 rising, 1 falling, 2 high, 3 low
    int32_t singleShot = 0;      // 1: a capture holds its first full window
    QString exportFolder;        // where the Pulse Monitor's file dialogs start; empty: none yet
};

AppProfile loadProfile(const ui::SettingsStore& store, const QString& defaultLogFolder);
void saveProfile(ui::SettingsStore& store, const AppProfile& profile);

}  // namespace kovra
