// The interface languages, the language in use and its resource library.
//
// LanguageTable and LanguageIndex are process-wide values of the user-interface thread. Index 0
// is English (the program's own resources); index 1 is Japanese, from the library "Kovra_JPN.so"
// beside the program or in its installed library folder (../lib/kovra from the program's real
// folder), whose resources sit under the root ":/ja". A library that is not there,
// or is no loadable library, is not offered (available 0).
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "link/language_index.h"
#include "ui/resource_source.h"

namespace kovra {

struct LanguageEntry {
    uint32_t nameStringId;       // display name, from the current resources
    const char* libraryModule;   // nullptr: the program's own resources
    const char* resourceRoot;    // where the library's resources register themselves
    const char* platformLocale;  // Qt's own translations to load (nullptr: Qt's English)
    uint8_t available;           // 1: offered in the language list
};

extern std::array<LanguageEntry, kLanguageCount> LanguageTable;
extern int32_t LanguageIndex;

QString languageLibraryPath(const QString& programFolder, const LanguageEntry& entry);

// Sets the available flag of every entry that has a library: 1 when its file is a library this
// program can load (shell/library_file.h).
void probeLanguageLibraries(const QString& programFolder);

// The language to run in for the stored index, after the probe. A language with a library gets
// it installed as the resource source. When that is not possible (library missing or broken, or
// a stored index outside the table) the program runs in English throughout: its own resources,
// English message texts, and the library no longer offered.
int32_t startLanguage(int32_t storedIndex, const QString& programFolder);

}  // namespace kovra
