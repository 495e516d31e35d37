// Qt's own translations of its standard texts: message box buttons, the file and folder dialogs,
// the context menus of edit boxes. The program's texts come from its resource library; these come
// from the system's Qt translations, so in Japanese the whole window reads Japanese.
#pragma once

#include <QString>
#include <QTranslator>
#include <cstdint>
#include <memory>

namespace kovra {

// Where the system keeps Qt's translations.
QString platformTranslationsFolder();

// Installs Qt's translations for `languageIndex` from `folder` and returns them; they stay in
// use while the returned object lives. English, or translations that are missing or unreadable,
// give nullptr: Qt's English texts stay, and nothing is reported.
std::unique_ptr<QTranslator> installPlatformTranslations(
    int32_t languageIndex, const QString& folder = platformTranslationsFolder());

}  // namespace kovra
