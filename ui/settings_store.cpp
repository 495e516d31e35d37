/*
 * Stores each value under "section/key" in one QSettings, either the per-user store named by
 * organisation and application or an INI file, and reads integers back through their text.
 */
#include "ui/settings_store.h"

#include "ui/app_identity.h"

namespace kovra::ui {

namespace {

QString path(const QString& section, const QString& key) { return section + '/' + key; }

}  // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(QString::fromUtf8(kSettingsOrganisation), QString::fromUtf8(kAppName)) {}

QtSettingsStore::QtSettingsStore(const QString& iniFilePath)
    : settings_(iniFilePath, QSettings::IniFormat) {}

int32_t QtSettingsStore::getInt(const QString& section, const QString& key,
                                int32_t fallback) const {
    const QVariant stored = settings_.value(path(section, key));
    bool isNumber = false;
    // Reading through the text accepts an int stored by putInt and a hand-edited " 42 " alike; a
    // missing key, "4x" or a number beyond 32 bits fails and yields the fallback.
    const int value = stored.toString().trimmed().toInt(&isNumber);
    return isNumber ? value : fallback;
}

QString QtSettingsStore::getString(const QString& section, const QString& key,
                                   const QString& fallback) const {
    const QVariant stored = settings_.value(path(section, key));
    // Only a missing key gives the fallback; a stored empty string comes back empty.
    if (!stored.isValid()) return fallback;
    // An INI value edited by hand with an unquoted comma reads back as a list.
    if (stored.typeId() == QMetaType::QStringList) return stored.toStringList().join(", ");
    return stored.toString();
}

void QtSettingsStore::putInt(const QString& section, const QString& key, int32_t value) {
    settings_.setValue(path(section, key), value);
}

void QtSettingsStore::putString(const QString& section, const QString& key, const QString& value) {
    settings_.setValue(path(section, key), value);
}

}  // namespace kovra::ui
