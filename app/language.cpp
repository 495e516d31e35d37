/*
 * Holds the table of interface languages and the current choice. It checks which resource
 * libraries exist in the program folder, and passes a chosen library to the resource source for
 * installation, with both steps using one path rule.
 */
#include "app/language.h"

#include <QFile>

#include "resources/en/resource_ids.h"

namespace kovra {

std::array<LanguageEntry, 2> LanguageTable{{
    {res::kStrLanguageEnglish, nullptr, nullptr, 1},
    {res::kStrLanguageJapanese, "Kovra_JPN", ":/ja", 1},
}};

int32_t LanguageIndex = kLanguageEnglish;

// For example, folder "/opt/bin" and module "Kovra_JPN" give "/opt/bin/Kovra_JPN.so".
QString languageLibraryPath(const QString& programFolder, const LanguageEntry& entry) {
    return QStringLiteral("%1/%2.so").arg(programFolder, QString::fromUtf8(entry.libraryModule));
}

void probeLanguageLibraries(const QString& programFolder) {
    for (LanguageEntry& entry : LanguageTable) {
        // Entries without a library, such as English, are not probed and keep their initial value.
        if (entry.libraryModule == nullptr) continue;
        QFile library(languageLibraryPath(programFolder, entry));
        // Only whether the file opens for reading is tested.
        entry.available = library.open(QIODevice::ReadOnly) ? 1 : 0;
    }
}

ui::LibraryInstall installLanguage(int32_t languageIndex, const QString& programFolder) {
    // at() throws std::out_of_range for an index outside the table.
    const LanguageEntry& entry = LanguageTable.at(static_cast<size_t>(languageIndex));
    // An entry without a library gets LoadFailed without reaching the resource source.
    if (entry.libraryModule == nullptr) return ui::LibraryInstall::LoadFailed;
    return ui::ResourceSource::current().installLibrary(languageLibraryPath(programFolder, entry),
                                                        QString::fromUtf8(entry.resourceRoot));
}

}  // namespace kovra
