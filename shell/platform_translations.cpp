/*
 * Finds and installs Qt's translation of its own standard texts for the language chosen by index.
 * The caller keeps the returned translator to keep those texts in use.
 */
#include "shell/platform_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "shell/language.h"

namespace kovra {

QString platformTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

std::unique_ptr<QTranslator> installPlatformTranslations(int32_t languageIndex,
                                                         const QString& folder) {
    // An index that is negative or past the end of LanguageTable gives nullptr before the table is
    // read.
    if (languageIndex < 0 || static_cast<size_t>(languageIndex) >= LanguageTable.size()) {
        return nullptr;
    }
    const char* locale = LanguageTable[static_cast<size_t>(languageIndex)].platformLocale;
    if (locale == nullptr) return nullptr;
    // "qt_<locale>" gathers the translations of every Qt module the program uses.
    auto translator = std::make_unique<QTranslator>();
    // On either failure the translator is freed as the unique_ptr leaves scope.
    if (!translator->load(QStringLiteral("qt_") + QString::fromUtf8(locale), folder) ||
        !QCoreApplication::installTranslator(translator.get())) {
        return nullptr;
    }
    return translator;
}

}  // namespace kovra
