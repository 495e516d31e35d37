#include "shell/language.h"

#include <QDir>
#include <QFileInfo>

#include "resources/en/resource_ids.h"
#include "shell/library_file.h"

namespace kovra {

std::array<LanguageEntry, kLanguageCount> LanguageTable{{
    {res::kStrLanguageEnglish, nullptr, nullptr, nullptr, 1},
    {res::kStrLanguageJapanese, "Kovra_JPN", ":/ja", "ja", 1},
}};

int32_t LanguageIndex = kLanguageEnglish;

// Installed, the library lies in the program's own library folder; in a build tree it lies
// beside the program, and a copy there is the one used.
QString languageLibraryPath(const QString& programFolder, const LanguageEntry& entry) {
    const QString file = QString::fromUtf8(entry.libraryModule) + QStringLiteral(".so");
    const QString beside = programFolder + QLatin1Char('/') + file;
    if (QFileInfo::exists(beside)) return beside;
    return QDir::cleanPath(programFolder + QStringLiteral("/" KOVRA_LANGUAGE_DIR_FROM_PROGRAM "/") +
                           file);
}

void probeLanguageLibraries(const QString& programFolder) {
    for (LanguageEntry& entry : LanguageTable) {
        if (entry.libraryModule == nullptr) continue;
        const QString path = languageLibraryPath(programFolder, entry);
        entry.available = isLoadableLibraryFile(path.toStdString()) ? 1 : 0;
    }
}

int32_t startLanguage(int32_t storedIndex, const QString& programFolder) {
    if (storedIndex < 0 || static_cast<size_t>(storedIndex) >= LanguageTable.size()) {
        return kLanguageEnglish;
    }
    LanguageEntry& entry = LanguageTable[static_cast<size_t>(storedIndex)];
    if (entry.libraryModule == nullptr) return storedIndex;
    // A file the probe turned down is never handed to the loader.
    if (entry.available == 1 &&
        ui::ResourceSource::current().installLibrary(languageLibraryPath(programFolder, entry),
                                                     QString::fromUtf8(entry.resourceRoot)) ==
            ui::LibraryInstall::Installed) {
        return storedIndex;
    }
    entry.available = 0;
    return kLanguageEnglish;
}

}  // namespace kovra
