// The main window (template 108): model, language and port choice, the Connect button, the
// communication log controls, and the tab control that hosts the five pages.
//
// The application object hands in the profile before the window runs; the window keeps its own
// values in it (model, port, log folder, restart flag) and, when it closes, copies the pages'
// persisted values back into it. Handlers keep one shape: read the controls into the members,
// change members, write the members back to the controls. Connecting, disconnecting, the port
// notifications and the teardown live in link_control.cpp and port_notifications.cpp, the log
// controls in log_controls.cpp, the tab rules in tab_rules.cpp.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "link/comm_log.h"
#include "link/comm_worker.h"
#include "link/link_session.h"
#include "link/port_monitor.h"
#include "mainwnd/extra_ports.h"
#include "ui/message_box.h"
#include "ui/tab_page.h"
#include "ui/template_window.h"

class QComboBox;
class QSocketNotifier;

namespace kovra {

struct AppProfile;
class CTRLDlg;
class STATUSDlg;
class IODlg;
class PULSEDlg;
class PARAMETERDlg;

// Tab indices, in tab order.
inline constexpr int kTabMotorControl = 0;
inline constexpr int kTabStatusMonitor = 1;
inline constexpr int kTabIoMonitor = 2;
inline constexpr int kTabPulseMonitor = 3;
inline constexpr int kTabParameterSettings = 4;
inline constexpr int kTabCount = 5;

// The window-menu command that opens the About box.
inline constexpr int kCommandAbout = 0x10;

struct MainWindowOptions {
    // Listed after the machine's serial ports.
    std::vector<ExtraPort> extraPorts;
    // Passed on to the new instance when a language change restarts the program.
    QStringList restartArguments;
};

class CKovraDlg final : public ui::TemplateDialog {
public:
    CKovraDlg(AppProfile& profile, MainWindowOptions options, QWidget* parent = nullptr);
    ~CKovraDlg() override;

    // A port arrived or was removed (what the udev monitor reports).
    void onPortEvent(const PortEvent& event);

    // Closing by the close box, by Escape or by a language change runs the teardown first.
    void done(int result) override;

    ui::KeyRoute preTranslateKey(const QKeyEvent& event) override;

    // The page of a tab (0 to 4).
    ui::TabPage* page(int tab) const { return pagesByTab_.at(static_cast<size_t>(tab)); }

private:
    // kovra_dlg.cpp
    void bindControls();
    void OnInitDialog();
    void fillLanguageList();
    void fillModelList();
    void createPages();
    void connectHandlers();
    void readControls();
    void writeControls();
    void onModelChanged();
    void onLanguageChanged();
    void onSystemCommand(int command);
    QComboBox* combo(int controlId) const;

    // tab_rules.cpp
    void onTabChanged(int tab);
    void showPage(int tab);
    void selectTab(int tab);
    void showOfflinePage();

    // link_control.cpp
    void onConnectClicked();
    void connectLink();
    void disconnectLink();
    void teardown();
    void setConnectCaption(int stringId);
    void enableSettingCombos(bool enabled);
    void collectPageValues();
    WorkerContext workerContext();
    LinkHooks linkHooks();
    void preparePagesForLink();
    void afterWorkerMessage(int stringId);
    void releaseConnectButton();

    // port_notifications.cpp
    void startPortMonitor();
    void onPortMonitorReadable();
    void fillPortList();

    // log_controls.cpp
    void onRetrieveLogClicked();
    void onSelectFolder();
    void onOpenFolder();
    void showLogFolder();

    AppProfile& profile_;
    MainWindowOptions options_;

    // Members tied to the controls (the model combo box to profile_.savedModel).
    int32_t connected_ = 0;  // the Connect button, 1 while pressed in
    int32_t retrieveLogCheck_ = 0;
    QString languageText_;

    int32_t portCount_ = 0;
    bool tornDown_ = false;

    // The "Retrieve log" check box as last read. Written by the user-interface thread; read by
    // the worker threads before every log line.
    std::atomic<int32_t> retrieveLog_{0};
    CommLog commLog_;
    ui::UiMessageService messageService_{[this](int stringId) { afterWorkerMessage(stringId); }};
    // Declared after what its workers use: the log, its check box and the message service.
    LinkSession link_{workerContext(), linkHooks()};

    PortMonitor portMonitor_;
    QSocketNotifier* portNotifier_ = nullptr;

    // Owned by the tab control, as its children.
    PARAMETERDlg* paramPage_ = nullptr;
    CTRLDlg* ctrlPage_ = nullptr;
    STATUSDlg* statusPage_ = nullptr;
    IODlg* ioPage_ = nullptr;
    PULSEDlg* pulsePage_ = nullptr;
    std::array<ui::TabPage*, kTabCount> pagesByTab_{};
};

}  // namespace kovra
