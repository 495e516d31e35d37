// A test that needs the whole program starts its own binary again as the program; that copy finds
// the result variable set and plays a role on its main window, then reports through the file the
// variable names.
#pragma once

#include <QApplication>
#include <QProcessEnvironment>
#include <QString>
#include <QTimer>
#include <cstdlib>

#include "mainwnd/kovra_dlg.h"
#include "support/temp_dir.h"

namespace kovra::test {

// A copy that finds no window to act on ends on its own rather than linger.
inline constexpr int kRoleDeadlineMs = 30000;

inline CKovraDlg* runningMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<CKovraDlg*>(widget)) return window;
    }
    return nullptr;
}

// For the copy's startup function: plays `role` once the event loop runs, only in the copy.
inline void playRoleIfAsked(const char* resultVariable, void (*role)()) {
    if (!qEnvironmentVariableIsSet(resultVariable)) return;
    QTimer::singleShot(0, role);
    QTimer::singleShot(kRoleDeadlineMs, [] { std::_Exit(3); });
}

// The copy's environment: its own profile and data folders under `home`, no display, and the
// result file under `resultVariable`.
inline QProcessEnvironment roleEnvironment(const TempDir& home, const char* resultVariable) {
    const auto path = [&](const char* name) { return QString::fromStdString(home.file(name)); };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", path("config"));
    environment.insert("XDG_DATA_HOME", path("data"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert(resultVariable, path("result"));
    return environment;
}

}  // namespace kovra::test
