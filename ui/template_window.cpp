/*
 * Defines the shared constructor, destructor and timer dispatch of the template windows, built
 * here once for the QDialog and QWidget bases that the header declares extern.
 */
#include "ui/template_window.h"

#include <QTimerEvent>

namespace kovra::ui {

template <class Base>
TemplateWindow<Base>::TemplateWindow(int templateId, QWidget* parent) : Base(parent) {
    installKeyPreTranslation();
    form_.create(this, templateId);
    if (!this->isWindow()) this->hide();
}

template <class Base>
TemplateWindow<Base>::~TemplateWindow() {
    timers_.stopAll();
}

template <class Base>
void TemplateWindow<Base>::timerEvent(QTimerEvent* event) {
    // Ticks of page timers go to onPageTimer, and any other timer is left to the base class.
    if (const auto timerId = timers_.idOf(*event)) {
        onPageTimer(*timerId);
    } else {
        Base::timerEvent(event);
    }
}

template class TemplateWindow<QDialog>;
template class TemplateWindow<QWidget>;

}  // namespace kovra::ui
