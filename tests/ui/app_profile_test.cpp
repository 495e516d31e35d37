// The profile: every key read and written in one order, defaults on a first start, and stored
// values that would index outside a table brought back into range.
#include "shell/app_profile.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QStringList>

#include "support/temp_dir.h"
#include "ui/settings_store.h"

namespace kovra {
namespace {

// The keys loadProfile and saveProfile must touch, in order, written as "section/key": twenty in
// all, one per profile value, with four pulse channels and four scales.
const QStringList kKeyOrder = {
    "RESTART/RESTART",    "Log/Folder",           "Machine/Machine_num",
    "LANGUAGE/LANGUAGE",  "Serial/COM",           "ACTION/EDIT_SPEED1",
    "ACTION/EDIT_SPEED2", "PULSE/PULSE_NUM1",     "PULSE/PULSE_NUM2",
    "PULSE/PULSE_NUM3",   "PULSE/PULSE_NUM4",     "PULSE/SCALE1",
    "PULSE/SCALE2",       "PULSE/SCALE3",         "PULSE/SCALE4",
    "PULSE/TIMESCALE",    "PULSE/TRIGGER_CH_NUM", "PULSE/TRIGGER_LEVEL_NUM",
    "PULSE/SINGLE",       "PULSE/EXPORT_FOLDER",
};

// Records the keys in the order they are asked for; a fake of the user's settings store.
class RecordingStore final : public ui::SettingsStore {
public:
    // Each getter hands back the caller's fallback, so loadProfile reads a store with nothing in
    // it and returns a profile made only of defaults, while the key is still recorded.
    int32_t getInt(const QString& s, const QString& k, int32_t fallback) const override {
        keys.append(s + '/' + k);
        return fallback;
    }
    QString getString(const QString& s, const QString& k, const QString& fallback) const override {
        keys.append(s + '/' + k);
        return fallback;
    }
    void putInt(const QString& s, const QString& k, int32_t) override { keys.append(s + '/' + k); }
    void putString(const QString& s, const QString& k, const QString&) override {
        keys.append(s + '/' + k);
    }
    // Mutable because the getters are const overrides that still have to append.
    mutable QStringList keys;
};

TEST(AppProfile, ReadAndWrittenInTheStoreOrder) {
    RecordingStore store;
    // The list is compared whole, so an extra, missing, repeated or reordered key fails, and
    // saving must then follow the same order as loading.
    const AppProfile profile = loadProfile(store, "/data/Kovra/");
    EXPECT_EQ(store.keys, kKeyOrder);
    store.keys.clear();
    saveProfile(store, profile);
    EXPECT_EQ(store.keys, kKeyOrder);
}

TEST(AppProfile, FirstStartWritesEveryKeyWithItsDefault) {
    test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("Kovra.conf").string());
    {
        ui::QtSettingsStore store(path);
        AppProfile profile = loadProfile(store, "/data/Kovra/");
        profile.restartFlag = 1;  // the main window has run
        saveProfile(store, profile);
    }
    const QSettings written(path, QSettings::IniFormat);
    // Exactly twenty keys, so nothing beyond the profile is written; the pairs below check a
    // subset of the defaults.
    EXPECT_EQ(written.allKeys().size(), kKeyOrder.size());
    // Defaults traced from an empty file: the log folder is the one passed to loadProfile, the
    // port text "COM", the time scale "30ms", scales and export folder empty, every number 0.
    const std::vector<std::pair<QString, QString>> expected = {
        {"RESTART/RESTART", "1"},      {"Log/Folder", "/data/Kovra/"},
        {"Machine/Machine_num", "0"},  {"LANGUAGE/LANGUAGE", "0"},
        {"Serial/COM", "COM"},         {"ACTION/EDIT_SPEED1", "0"},
        {"ACTION/EDIT_SPEED2", "0"},   {"PULSE/PULSE_NUM1", "0"},
        {"PULSE/PULSE_NUM4", "0"},     {"PULSE/SCALE1", ""},
        {"PULSE/SCALE4", ""},          {"PULSE/TIMESCALE", "30ms"},
        {"PULSE/TRIGGER_CH_NUM", "0"}, {"PULSE/TRIGGER_LEVEL_NUM", "0"},
        {"PULSE/SINGLE", "0"},         {"PULSE/EXPORT_FOLDER", ""},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_TRUE(written.contains(key)) << key.toStdString();
        EXPECT_EQ(written.value(key).toString(), value) << key.toStdString();
    }
}

// Texts with commas, spaces, brackets and letters where a number might be expected must come back
// unchanged, and -1 and 46 as channel sources, trigger channel 4 and level 3 are values the range
// checks keep.
TEST(AppProfile, StoredValuesRoundTrip) {
    test::TempDir dir;
    ui::QtSettingsStore store(QString::fromStdString(dir.file("Kovra.conf").string()));
    AppProfile changed;
    changed.restartFlag = 1;
    changed.logFolder = "/home/user/logs, serial/";
    changed.savedModel = 1;
    changed.languageIndex = 1;
    changed.portText = "ttyUSB0 (FT232R USB UART)";
    changed.speedText1 = "-1500";
    changed.speedText2 = "abc";
    changed.channelSources = {-1, 46, 0, 39};
    changed.scaleTexts = {"100", "", "12.5", "8000"};
    changed.timeScaleText = "1200ms";
    changed.triggerChannel = 4;
    changed.triggerLevel = 3;
    changed.singleShot = 1;
    changed.exportFolder = "/home/user/captures, bench";
    saveProfile(store, changed);
    // The folder passed here is only a default; the stored log folder wins.
    const AppProfile read = loadProfile(store, "/unused/");
    EXPECT_EQ(read.logFolder, changed.logFolder);
    EXPECT_EQ(read.portText, changed.portText);
    EXPECT_EQ(read.speedText2, changed.speedText2);
    EXPECT_EQ(read.channelSources, changed.channelSources);
    EXPECT_EQ(read.scaleTexts, changed.scaleTexts);
    EXPECT_EQ(read.timeScaleText, changed.timeScaleText);
    EXPECT_EQ(read.savedModel, 1);
    EXPECT_EQ(read.languageIndex, 1);
    EXPECT_EQ(read.triggerChannel, 4);
    EXPECT_EQ(read.triggerLevel, 3);
    EXPECT_EQ(read.singleShot, 1);
    EXPECT_EQ(read.exportFolder, changed.exportFolder);
}

// Raw values are written around the store, as a damaged or hand-edited file would hold them.
TEST(AppProfile, OutOfRangeAndGarbageValuesStayInsideTheTables) {
    test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("Kovra.conf").string());
    {
        QSettings raw(path, QSettings::IniFormat);
        raw.setValue("RESTART/RESTART", "yes");
        raw.setValue("Machine/Machine_num", 7);
        raw.setValue("LANGUAGE/LANGUAGE", -3);
        raw.setValue("PULSE/PULSE_NUM1", 47);
        raw.setValue("PULSE/PULSE_NUM2", -2);
        raw.setValue("PULSE/PULSE_NUM3", "12abc");
        raw.setValue("PULSE/PULSE_NUM4", "99999999999");
        raw.setValue("PULSE/TRIGGER_CH_NUM", 5);
        raw.setValue("PULSE/TRIGGER_LEVEL_NUM", -1);
        raw.setValue("PULSE/SINGLE", 2);
    }
    // Each out-of-range or unreadable number comes back as a value inside its table: "yes", 7, -3,
    // 5, -1 and 2 all read as 0.
    const AppProfile read = loadProfile(ui::QtSettingsStore(path), "/data/Kovra/");
    EXPECT_EQ(read.restartFlag, 0);
    EXPECT_EQ(read.savedModel, 0);
    EXPECT_EQ(read.languageIndex, 0);
    // The sources 47 and -2 fall outside the range that round-trips (-1 to 46) and read as -1,
    // while "12abc" and "99999999999" (past int32) are not numbers and read as 0.
    EXPECT_EQ(read.channelSources, (std::array<int32_t, 4>{-1, -1, 0, 0}));
    EXPECT_EQ(read.triggerChannel, 0);
    EXPECT_EQ(read.triggerLevel, 0);
    EXPECT_EQ(read.singleShot, 0);
}

}  // namespace
}  // namespace kovra
