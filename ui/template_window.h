// The base of every window built from a dialog template: TemplateDialog for modal windows (the
// main window, the About box; run with exec()), TemplatePage for the child pages of the main
// window's tab control.
//
// What a derived window uses:
//   isCreated()                 false when the current resource source lacks the template
//   control<T>(id)              the control with that id (ui/template_form.h)
//   exchange().bind...(id, &m)  tie members to controls once, in the constructor;
//   pull() / push()             then move all of them (ui/data_exchange.h)
//   startPageTimer(kXxxTimer), stopPageTimer(id), isTimerRunning(id), timerPeriod(id);
//                               ticks arrive in onPageTimer(id) (each page's id and period
//                               in mainwnd/page_refresh_timers.h)
//   preTranslateKey(event)      override to swallow keys (ui/key_pretranslation.h); a page
//                               swallows Enter and passes Escape on to the main window
// A page is created hidden, also inside a window that is already shown; the owner shows it.
// Timers stop when the window is destroyed.
#pragma once

#include <QDialog>
#include <QWidget>

#include "ui/data_exchange.h"
#include "ui/key_pretranslation.h"
#include "ui/page_timers.h"
#include "ui/template_form.h"

namespace kovra::ui {

template <class Base>
class TemplateWindow : public Base, public KeyPreTranslator {
public:
    explicit TemplateWindow(int templateId, QWidget* parent = nullptr);
    ~TemplateWindow() override;

    bool isCreated() const { return form_.isCreated(); }

    template <class T = QWidget>
    T* control(int controlId) const {
        return form_.control<T>(controlId);
    }

    DataExchange& exchange() { return exchange_; }
    void pull() const { exchange_.pull(); }
    void push() const { exchange_.push(); }

    void startPageTimer(const PageTimer& timer) { timers_.start(this, timer); }
    void stopPageTimer(int timerId) { timers_.stop(timerId); }
    bool isTimerRunning(int timerId) const { return timers_.isRunning(timerId); }
    std::optional<std::chrono::milliseconds> timerPeriod(int timerId) const {
        return timers_.runningPeriod(timerId);
    }

    KeyRoute preTranslateKey(const QKeyEvent&) override { return KeyRoute::Default; }

protected:
    virtual void onPageTimer(int /*timerId*/) {}
    void timerEvent(QTimerEvent* event) override;

private:
    TemplateForm form_;
    DataExchange exchange_{form_};
    PageTimers timers_;
};

using TemplateDialog = TemplateWindow<QDialog>;
using TemplatePage = TemplateWindow<QWidget>;

extern template class TemplateWindow<QDialog>;
extern template class TemplateWindow<QWidget>;

}  // namespace kovra::ui
