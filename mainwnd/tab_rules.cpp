// Which page the tab control may show: every page while the link is open; while it is closed
// only the Pulse Monitor and the Parameter Settings, and offlineTab remembers which.
#include <QSignalBlocker>
#include <QTabWidget>

#include "mainwnd/kovra_dlg.h"
#include "mainwnd/window_state.h"
#include "resources/en/resource_ids.h"

namespace kovra {

namespace {

bool isOfflineTab(int tab) { return tab == kTabPulseMonitor || tab == kTabParameterSettings; }

}  // namespace

void CKovraDlg::onTabChanged(int tab) {
    if (connected_ == 1) {
        showPage(tab);
        if (isOfflineTab(tab)) offlineTab = tab;
        return;
    }
    // A click on a page that needs the link springs back to the offline page.
    if (isOfflineTab(tab)) offlineTab = tab;
    showOfflinePage();
}

// Exactly one page is shown; a tab outside 0..3 means the Parameter Settings.
void CKovraDlg::showPage(int tab) {
    const int shown =
        tab >= kTabMotorControl && tab < kTabParameterSettings ? tab : kTabParameterSettings;
    for (int i = 0; i < kTabCount; ++i) {
        if (i != shown) pagesByTab_[static_cast<size_t>(i)]->ShowPage(false);
    }
    pagesByTab_[static_cast<size_t>(shown)]->ShowPage(true);
}

// Setting the selection is not a user's choice, so it does not run the tab change again.
void CKovraDlg::selectTab(int tab) {
    auto* tabs = control<QTabWidget>(ctl::kTabPages);
    const QSignalBlocker quiet(tabs);
    tabs->setCurrentIndex(tab);
}

void CKovraDlg::showOfflinePage() {
    showPage(offlineTab);
    selectTab(offlineTab);
}

}  // namespace kovra
