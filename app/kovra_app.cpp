#include "app/kovra_app.h"

#include <QApplication>
#include <QDir>
#include <string>
#include <vector>

#include "app/app_profile.h"
#include "app/app_values.h"
#include "app/command_line.h"
#include "app/default_log_folder.h"
#include "app/language.h"
#include "app/process_wait.h"
#include "resources/en/resource_ids.h"
#include "ui/app_identity.h"
#include "ui/resource_source.h"
#include "ui/settings_store.h"
#include "ui/template_window.h"

namespace kovra {

int CKovraApp::run(int argc, char** argv) {
    const uint32_t previousInstance = waitTerminatePid(std::vector<std::string>(argv, argv + argc));
    if (previousInstance != 0 &&
        waitForProcessEnd(previousInstance, kRestartWaitTimeout) == ProcessWait::TimedOut) {
        return 0;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(ui::kAppName));
    QApplication::setOrganizationName(QString::fromUtf8(ui::kSettingsOrganisation));
    ui::QtSettingsStore store;

    // An installer would create the default folder; a folder the user chose is never created.
    const QString logFolder = defaultLogFolder();
    QDir().mkpath(logFolder);
    AppProfile profile = loadProfile(store, logFolder);
    LanguageIndex = profile.languageIndex;

    const QString programFolder = QCoreApplication::applicationDirPath();
    probeLanguageLibraries(programFolder);
    if (LanguageIndex > kLanguageEnglish) installLanguage(LanguageIndex, programFolder);

    VersionText = QStringLiteral(KOVRA_VERSION_TEXT);
    AppTitle = ui::ResourceSource::current().format(res::kStrAppTitle, qUtf8Printable(VersionText));

    runMainWindow(profile);

    profile.languageIndex = LanguageIndex;
    saveProfile(store, profile);
    return 0;
}

// TEMPORARY, until the main dialog CKovraDlg lands: an empty window from template 108, so the
// whole start-up and profile path runs. CKovraDlg takes the profile values as its members,
// sets restartFlag to 1 in its initialisation and hands the values back when it closes.
void CKovraApp::runMainWindow(AppProfile& profile) {
    ui::TemplateDialog placeholder(res::kDlgMain);
    placeholder.setWindowTitle(AppTitle);
    placeholder.setWindowIcon(ui::ResourceSource::current().icon(res::kIconApp));
    profile.restartFlag = 1;
    placeholder.exec();
}

}  // namespace kovra
