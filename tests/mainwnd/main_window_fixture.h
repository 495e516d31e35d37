// A main window on the offscreen platform, with the profile it was handed, a temporary log
// folder and every message box answered and recorded.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QStringList>
#include <QTabWidget>
#include <memory>

#include "mainwnd/kovra_dlg.h"
#include "mainwnd/window_state.h"
#include "resources/en/resource_ids.h"
#include "shell/app_profile.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

namespace kovra::test {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        offlineTab = kTabParameterSettings;
        profile.logFolder = QString::fromStdString(logDir.folder());
        ui::setMessageBoxHook([this](const QString&, const QString& text, ui::MessageButtons) {
            messages << text;
            return ui::MessageAnswer::Ok;
        });
    }
    void TearDown() override {
        window.reset();
        ui::setMessageBoxHook({});
    }

    // The ports given come first in the port list, so the first is the one selected.
    void openWindow(std::vector<ExtraPort> ports = {}) {
        MainWindowOptions options;
        options.extraPorts = std::move(ports);
        window = std::make_unique<CKovraDlg>(profile, std::move(options));
    }

    template <class T = QWidget>
    T* control(int id) const {
        return window->control<T>(id);
    }
    QAbstractButton* connectButton() const { return control<QAbstractButton>(ctl::kButtonConnect); }
    QTabWidget* tabs() const { return control<QTabWidget>(ctl::kTabPages); }

    // The one page that is not hidden, by tab index; -1 when none or several are.
    int shownPage() const {
        int shown = -1;
        for (int tab = 0; tab < kTabCount; ++tab) {
            if (window->page(tab)->isHidden()) continue;
            if (shown != -1) return -1;
            shown = tab;
        }
        return shown;
    }

    TempDir logDir;
    AppProfile profile;
    QStringList messages;
    std::unique_ptr<CKovraDlg> window;
};

}  // namespace kovra::test
