#include "app/kovra_app.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/default_log_folder.h"
#include "app/launch_options.h"
#include "app/process_wait.h"
#include "app/standard_options.h"
#include "app/stop_signal_watch.h"
#include "mainwnd/kovra_dlg.h"
#include "resources/en/resource_ids.h"
#include "shell/app_profile.h"
#include "shell/app_values.h"
#include "shell/language.h"
#include "shell/platform_translations.h"
#include "sim/simulated_port.h"
#include "ui/app_identity.h"
#include "ui/resource_source.h"
#include "ui/settings_store.h"
#include "ui/window_style.h"

namespace kovra {

namespace {

constexpr char kSimulatedPortName[] = "SIM0";
constexpr char kSimulatedPortDescription[] = "Simulated driver";

// A signal closes the window as its close box does. A message box or file dialog open over it
// is cancelled first, so that nothing waits for a user who has gone.
void closeOnSignal(QDialog& mainWindow) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog != nullptr && dialog != &mainWindow && dialog->isVisible()) dialog->reject();
    }
    QMetaObject::invokeMethod(&mainWindow, &QDialog::reject, Qt::QueuedConnection);
}

}  // namespace

int CKovraApp::run(int argc, char** argv) {
    // The instance started on a language change inherits our standard streams. When they are a
    // pipe that closes as we end, its first message must fail quietly, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv, argv + argc);
    if (answerStandardOption(args)) return 0;
    const uint32_t previousInstance = waitTerminatePid(args);
    if (previousInstance != 0 &&
        waitForProcessEnd(previousInstance, kRestartWaitTimeout) == ProcessWait::TimedOut) {
        return 0;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(ui::kAppName));
    QApplication::setOrganizationName(QString::fromUtf8(ui::kSettingsOrganisation));
    ui::installWindowStyle();
    ui::QtSettingsStore store;

    AppProfile profile = loadProfile(store, defaultLogFolder());

    const QString programFolder = QCoreApplication::applicationDirPath();
    probeLanguageLibraries(programFolder);
    LanguageIndex = startLanguage(profile.languageIndex, programFolder);
    const int32_t startedLanguage = LanguageIndex;
    const std::unique_ptr<QTranslator> platformTexts = installPlatformTranslations(LanguageIndex);

    VersionText = QStringLiteral(KOVRA_VERSION_TEXT);
    AppTitle = ui::ResourceSource::current().format(res::kStrAppTitle, qUtf8Printable(VersionText));

    runMainWindow(profile, parseLaunchOptions(args));

    // A stored language that could not be started is kept unless the user chose another one.
    if (LanguageIndex != startedLanguage) profile.languageIndex = LanguageIndex;
    saveProfile(store, profile);
    return 0;
}

// The simulated driver of the demo mode serves until after the window has closed, so the
// window's closing frames still reach it.
void CKovraApp::runMainWindow(AppProfile& profile, const LaunchOptions& options) {
    MainWindowOptions windowOptions;
    windowOptions.restartArguments = options.arguments();
    std::unique_ptr<sim::SimulatedPort> simulatedDriver;
    if (options.demo) {
        sim::SimOptions simOptions;
        simOptions.model = profile.savedModel;
        sim::SimulatedPortOpen opened = sim::openSimulatedPort(simOptions);
        if (opened.port) {
            simulatedDriver = std::move(opened.port);
            windowOptions.extraPorts.push_back(
                {kSimulatedPortName, kSimulatedPortDescription, simulatedDriver->path(),
                 [driver = simulatedDriver.get()](ModelKind model) { driver->useModel(model); }});
        } else {
            std::fprintf(stderr, "kovra: the simulated driver could not start: %s\n",
                         std::strerror(opened.systemError));
        }
    }
    for (const std::string& path : options.extraPorts) {
        windowOptions.extraPorts.push_back({path, std::string(), path});
    }

    CKovraDlg mainWindow(profile, std::move(windowOptions));
    const StopSignalWatch stopSignals([&mainWindow] { closeOnSignal(mainWindow); });
    mainWindow.exec();
}

}  // namespace kovra
