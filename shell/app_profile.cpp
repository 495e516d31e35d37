/*
 * Loads and saves AppProfile through the settings store. One visitor lists every section, key,
 * field and default, so reading and writing always use the same keys in the same order. Loading
 * reads an integer or a string according to the field's type, then replaces out-of-range values
 * that index tables. Saving writes every field back.
 */
#include "shell/app_profile.h"

#include "link/language_index.h"
#include "link/model_facts.h"
#include "ui/settings_store.h"
#include "waveform/signal_table.h"

namespace kovra {

namespace {

// Hands every key, in the store's order, with its section, default and field, to the visitor.
template <class Visitor>
void visitProfile(AppProfile& p, const QString& defaultLogFolder, Visitor&& visit) {
    // A default-constructed profile supplies every fallback except the log folder, which the
    // caller passes in.
    const AppProfile defaults;
    visit("RESTART", "RESTART", p.restartFlag, defaults.restartFlag);
    visit("Log", "Folder", p.logFolder, defaultLogFolder);
    visit("Machine", "Machine_num", p.savedModel, defaults.savedModel);
    visit("LANGUAGE", "LANGUAGE", p.languageIndex, defaults.languageIndex);
    visit("Serial", "COM", p.portText, defaults.portText);
    visit("ACTION", "EDIT_SPEED1", p.speedText1, defaults.speedText1);
    visit("ACTION", "EDIT_SPEED2", p.speedText2, defaults.speedText2);
    // Keys count from 1, so channel 0 is stored as PULSE_NUM1.
    for (int c = 0; c < kCaptureChannels; ++c) {
        visit("PULSE", QStringLiteral("PULSE_NUM%1").arg(c + 1), p.channelSources[c],
              defaults.channelSources[c]);
    }
    for (int c = 0; c < kCaptureChannels; ++c) {
        visit("PULSE", QStringLiteral("SCALE%1").arg(c + 1), p.scaleTexts[c],
              defaults.scaleTexts[c]);
    }
    visit("PULSE", "TIMESCALE", p.timeScaleText, defaults.timeScaleText);
    visit("PULSE", "TRIGGER_CH_NUM", p.triggerChannel, defaults.triggerChannel);
    visit("PULSE", "TRIGGER_LEVEL_NUM", p.triggerLevel, defaults.triggerLevel);
    visit("PULSE", "SINGLE", p.singleShot, defaults.singleShot);
    visit("PULSE", "EXPORT_FOLDER", p.exportFolder, defaults.exportFolder);
}

// The range is inclusive, and an out-of-range value is replaced rather than moved to the nearer
// end: singleShot 5 with range 0..1 and replacement 0 becomes 0, not 1.
void keepInRange(int32_t& value, int32_t first, int32_t last, int32_t replacement) {
    if (value < first || value > last) value = replacement;
}

}  // namespace

AppProfile loadProfile(const ui::SettingsStore& store, const QString& defaultLogFolder) {
    AppProfile profile;
    visitProfile(
        profile, defaultLogFolder,
        [&store](const QString& section, const QString& key, auto& field, const auto& fallback) {
            // The store call is chosen at compile time from the field's type: int32_t fields use
            // getInt and every other field uses getString.
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, int32_t>) {
                field = store.getInt(section, key, fallback);
            } else {
                field = store.getString(section, key, fallback);
            }
        });
    keepInRange(profile.savedModel, 0, kModelCount - 1, 0);
    keepInRange(profile.languageIndex, 0, kLanguageCount - 1, 0);
    for (int32_t& source : profile.channelSources) {
        keepInRange(source, kSourceOff, kSignalCount - 1, kSourceOff);
    }
    // The upper bound is kCaptureChannels itself, not one less, because 0 means no trigger channel
    // and 1..kCaptureChannels name the channels.
    keepInRange(profile.triggerChannel, 0, kCaptureChannels, 0);
    keepInRange(profile.triggerLevel, 0, kTriggerLevelCount - 1, 0);
    keepInRange(profile.singleShot, 0, 1, 0);
    return profile;
}

void saveProfile(ui::SettingsStore& store, const AppProfile& profile) {
    // The profile is copied because visitProfile needs a non-const profile. The log folder is
    // passed as its own fallback, and saving ignores fallbacks.
    AppProfile values = profile;
    visitProfile(
        values, values.logFolder,
        [&store](const QString& section, const QString& key, const auto& field, const auto&) {
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, int32_t>) {
                store.putInt(section, key, field);
            } else {
                store.putString(section, key, field);
            }
        });
}

}  // namespace kovra
