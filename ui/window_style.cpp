#include "ui/window_style.h"

#include <QApplication>
#include <QStyleFactory>

namespace kovra::ui {

void installWindowStyle() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

}  // namespace kovra::ui
