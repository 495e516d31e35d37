// The window menu: Qt windows have no system menu of their own, so its items live in the
// window's context menu (a right click on the window's background). Item ids keep their
// meaning: the handler receives the id with its low four bits cleared, as system commands
// arrive.
#pragma once

#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace kovra::ui {

inline constexpr int kSystemCommandMask = 0xFFF0;

// Appends a separator and an item; the item's data() holds `commandId`.
QAction* appendSystemMenuItem(QWidget* window, int commandId, const QString& text,
                              std::function<void(int command)> onCommand);

}  // namespace kovra::ui
