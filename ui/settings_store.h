// The per-user settings store: integers and strings by section and key, with a default.
//
// SettingsStore is the interface the profile is read and written through; QtSettingsStore keeps
// it in QSettings, one group per section: the user's store of organisation "VARNHOLT" and
// application "Kovra", or an INI file of the caller's choosing. A missing key, or an integer
// key whose stored text is not a 32-bit number, yields the default.
#pragma once

#include <QSettings>
#include <QString>
#include <cstdint>

namespace kovra::ui {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual int32_t getInt(const QString& section, const QString& key, int32_t fallback) const = 0;
    virtual QString getString(const QString& section, const QString& key,
                              const QString& fallback) const = 0;
    virtual void putInt(const QString& section, const QString& key, int32_t value) = 0;
    virtual void putString(const QString& section, const QString& key, const QString& value) = 0;
};

class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();
    explicit QtSettingsStore(const QString& iniFilePath);

    int32_t getInt(const QString& section, const QString& key, int32_t fallback) const override;
    QString getString(const QString& section, const QString& key,
                      const QString& fallback) const override;
    void putInt(const QString& section, const QString& key, int32_t value) override;
    void putString(const QString& section, const QString& key, const QString& value) override;

    // Writes what was put to the store now (it is written on destruction anyway).
    void flush() { settings_.sync(); }

private:
    QSettings settings_;
};

}  // namespace kovra::ui
