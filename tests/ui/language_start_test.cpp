// The language the program starts in. A Japanese library that cannot serve (missing, cut short,
// not a library, or refused by the loader) is not offered, and a stored Japanese selection then
// runs the whole program in English: its own resources, and the English order of a message's
// value and address. A library cut short must never reach the loader: mapping it ends the
// process with a bus error. Nothing here installs the real library, so the process stays English.
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <QString>
#include <cstring>
#include <fstream>
#include <functional>

#include "params/param_messages.h"
#include "resources/en/resource_ids.h"
#include "shell/language.h"
#include "shell/library_file.h"
#include "support/temp_dir.h"
#include "ui/resource_source.h"

namespace kovra {
namespace {

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

const std::string& realLibrary() {
    static const std::string bytes = test::readWholeFile(KOVRA_JAPANESE_LIBRARY);
    return bytes;
}

// The real library's own ELF header with nothing behind it: the file checks pass, but the loader
// finds nothing to map.
std::string headerOnly() {
    ElfW(Ehdr) header;
    std::memcpy(&header, realLibrary().data(), sizeof header);
    header.e_phoff = header.e_shoff = 0;
    header.e_phnum = header.e_shnum = 0;
    return std::string(reinterpret_cast<const char*>(&header), sizeof header);
}

TEST(LanguageStart, OnlyALoadableLibraryIsOffered) {
    test::TempDir dir;
    const std::filesystem::path library = dir.file("Kovra_JPN.so");
    ASSERT_GT(realLibrary().size(), 4096u);

    writeFile(library, realLibrary());
    EXPECT_TRUE(isLoadableLibraryFile(library.string()));
    probeLanguageLibraries(QString::fromStdString(dir.folder()));
    EXPECT_EQ(LanguageTable[kLanguageJapanese].available, 1);
    EXPECT_EQ(LanguageTable[kLanguageEnglish].available, 1);

    const std::pair<const char*, std::string> broken[] = {
        {"truncated", realLibrary().substr(0, realLibrary().size() / 2)},
        {"cut inside its header", realLibrary().substr(0, 40)},
        {"empty", ""},
        {"not a library", "Kovra_JPN\n"},
    };
    for (const auto& [name, bytes] : broken) {
        writeFile(library, bytes);
        EXPECT_FALSE(isLoadableLibraryFile(library.string())) << name;
    }
    std::filesystem::remove(library);
    EXPECT_FALSE(isLoadableLibraryFile(library.string()));
    probeLanguageLibraries(QString::fromStdString(dir.folder()));
    EXPECT_EQ(LanguageTable[kLanguageJapanese].available, 0);
}

// Installed, the program lies in bin/ and its library in lib/kovra/ beside it; a copy beside the
// program (a build tree) is the one used.
TEST(LanguageStart, LibraryIsFoundInTheInstalledLayoutAndBesideTheProgram) {
    test::TempDir root;
    std::filesystem::create_directories(root.file("bin"));
    std::filesystem::create_directories(root.file("lib/kovra"));
    writeFile(root.file("lib/kovra/Kovra_JPN.so"), realLibrary());
    const QString programFolder = QString::fromStdString(root.file("bin").string());
    const LanguageEntry& japanese = LanguageTable[kLanguageJapanese];

    probeLanguageLibraries(programFolder);
    EXPECT_EQ(japanese.available, 1);
    EXPECT_EQ(languageLibraryPath(programFolder, japanese).toStdString(),
              root.file("lib/kovra/Kovra_JPN.so").string());

    writeFile(root.file("bin/Kovra_JPN.so"), realLibrary());
    EXPECT_EQ(languageLibraryPath(programFolder, japanese).toStdString(),
              root.file("bin/Kovra_JPN.so").string());
}

TEST(LanguageStart, StoredJapaneseWithoutAUsableLibraryRunsInEnglishThroughout) {
    const std::pair<const char*, std::function<void(const std::filesystem::path&)>> cases[] = {
        {"missing", [](const std::filesystem::path&) {}},
        {"truncated",
         [](const std::filesystem::path& p) {
             writeFile(p, realLibrary().substr(0, realLibrary().size() / 2));
         }},
        {"not a library", [](const std::filesystem::path& p) { writeFile(p, "Kovra_JPN\n"); }},
        {"refused by the loader",
         [](const std::filesystem::path& p) {
             writeFile(p, headerOnly());
             EXPECT_TRUE(isLoadableLibraryFile(p.string())) << "never reaches the loader";
         }},
    };
    ui::ResourceSource& source = ui::ResourceSource::current();
    for (const auto& [name, makeLibrary] : cases) {
        test::TempDir dir;
        makeLibrary(dir.file("Kovra_JPN.so"));
        const QString folder = QString::fromStdString(dir.folder());
        probeLanguageLibraries(folder);

        EXPECT_EQ(startLanguage(kLanguageJapanese, folder), kLanguageEnglish) << name;
        EXPECT_EQ(LanguageTable[kLanguageJapanese].available, 0) << name;
        EXPECT_EQ(source.root(), ":/en") << name;
        EXPECT_EQ(source.string(117), "English") << name;
        // Value first, as the English text of message 127 reads.
        EXPECT_EQ(
            messageArguments(ParamMessage(res::kStrParamWriteNg, 30, 70000), kLanguageEnglish),
            (std::vector<int32_t>{70000, 30}))
            << name;
    }
}

TEST(LanguageStart, StoredIndexOutsideTheTableStartsEnglish) {
    test::TempDir dir;
    const QString folder = QString::fromStdString(dir.folder());
    for (int32_t stored : {-1, 2, 1000}) {
        EXPECT_EQ(startLanguage(stored, folder), kLanguageEnglish) << stored;
    }
    EXPECT_EQ(startLanguage(kLanguageEnglish, folder), kLanguageEnglish);
    EXPECT_EQ(ui::ResourceSource::current().root(), ":/en");
}

}  // namespace
}  // namespace kovra
