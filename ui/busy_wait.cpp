#include "ui/busy_wait.h"

#include <QApplication>
#include <QWidget>

namespace kovra::ui {

BusyWait::BusyWait(QWidget* window) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Paints at once, without handling any other event: no timer tick or queued message may run
    // inside the wait.
    window->window()->repaint();
}

BusyWait::~BusyWait() { QApplication::restoreOverrideCursor(); }

}  // namespace kovra::ui
