/*
 * Adds window-menu items as actions on the window's context menu and forwards each trigger with
 * its masked id.
 */
#include "ui/system_menu.h"

#include <QAction>
#include <QWidget>

namespace kovra::ui {

QAction* appendSystemMenuItem(QWidget* window, int commandId, const QString& text,
                              std::function<void(int command)> onCommand) {
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* separator = new QAction(window);
    separator->setSeparator(true);
    // Each call adds its own separator, so two items get two separators.
    window->addAction(separator);
    auto* item = new QAction(text, window);
    item->setData(commandId);
    QObject::connect(item, &QAction::triggered, window,
                     [commandId, onCommand] { onCommand(commandId & kSystemCommandMask); });
    window->addAction(item);
    return item;
}

}  // namespace kovra::ui
