// The packaged program, unpacked into a scratch root (KOVRA_PACKAGE_ROOT, set by
// scripts/check_package.sh): with a Japanese profile it finds its Japanese library in its own
// library folder and starts in Japanese, Qt's standard texts included; with that library cut
// short it starts in English. What the program shows is reported by a library preloaded into it.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace kovra {
namespace {

class PackagedProgram : public testing::Test {
protected:
    void SetUp() override {
        root = qEnvironmentVariable("KOVRA_PACKAGE_ROOT").toStdString();
        if (root.empty()) GTEST_SKIP() << "KOVRA_PACKAGE_ROOT is not set; check_package.sh sets it";
    }

    // Starts `program` with a Japanese profile; returns "first page caption|Yes button text".
    QString startInJapanese(const std::filesystem::path& program) const {
        const QString config = QString::fromStdString(home.file("config").string());
        QSettings(config + "/VARNHOLT/Kovra.conf", QSettings::IniFormat)
            .setValue("LANGUAGE/LANGUAGE", 1);
        const QString result = QString::fromStdString(home.file("result").string());
        QFile::remove(result);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", config);
        environment.insert("XDG_DATA_HOME", QString::fromStdString(home.file("data").string()));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("LD_PRELOAD", KOVRA_LANGUAGE_OBSERVER);
        environment.insert("KOVRA_OBSERVE_RESULT", result);
        QProcess instance;
        instance.setProcessEnvironment(environment);
        instance.start(QString::fromStdString(program.string()), {});
        if (!instance.waitForFinished(40000) || instance.exitCode() != 0) {
            ADD_FAILURE() << "the program did not end well: "
                          << instance.readAllStandardError().data();
            instance.kill();
            return {};
        }
        QFile report(result);
        if (!report.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(report.readAll()).trimmed();
    }

    std::filesystem::path root;
    test::TempDir home;
};

TEST_F(PackagedProgram, StartsInJapaneseWithItsInstalledLibrary) {
    const QStringList shown = startInJapanese(root / "usr/bin/kovra").split('|');
    ASSERT_EQ(shown.size(), 2) << "no report from the program";
    EXPECT_EQ(shown[0], "運転制御");
    EXPECT_TRUE(shown[1].startsWith("はい")) << qPrintable(shown[1]);
}

TEST_F(PackagedProgram, DamagedLibraryStartsInEnglish) {
    test::TempDir copy;
    std::filesystem::create_directories(copy.file("usr/bin"));
    std::filesystem::create_directories(copy.file("usr/lib/kovra"));
    std::filesystem::copy_file(root / "usr/bin/kovra", copy.file("usr/bin/kovra"));
    const std::string library = test::readWholeFile(root / "usr/lib/kovra/Kovra_JPN.so");
    std::ofstream(copy.file("usr/lib/kovra/Kovra_JPN.so"), std::ios::binary)
        << library.substr(0, library.size() / 2);

    const QStringList shown = startInJapanese(copy.file("usr/bin/kovra")).split('|');
    ASSERT_EQ(shown.size(), 2) << "no report from the program";
    EXPECT_EQ(shown[0], "Motor Control");
    EXPECT_EQ(shown[1], "&Yes");
}

}  // namespace
}  // namespace kovra
