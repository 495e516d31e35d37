/*
 * An application-wide event filter offers each key press to the KeyPreTranslator widgets on the
 * path from its target up to the target's window.
 */
#include "ui/key_pretranslation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace kovra::ui {

namespace {

class KeyPreTranslationFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // An application filter sees every event of every object, so anything other than a
        // widget's key press goes on untouched.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // The window itself is asked and then the walk stops, so a translator in a parent
        // top-level window is never asked.
        for (auto* widget = static_cast<QWidget*>(watched); widget != nullptr;
             widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
            auto* translator = dynamic_cast<KeyPreTranslator*>(widget);
            if (translator != nullptr && translator->preTranslateKey(key) == KeyRoute::Swallow) {
                // Returning true drops the event before its target sees it.
                return true;
            }
        }
        return false;
    }
};

}  // namespace

void installKeyPreTranslation() {
    // Owned by the application object, so it goes with it.
    static QPointer<KeyPreTranslationFilter> installed;
    // The QPointer turns null once the application deletes the filter, so a later application
    // object gets a new one; an application object must exist, since app is used unchecked.
    if (installed) return;
    QCoreApplication* app = QCoreApplication::instance();
    installed = new KeyPreTranslationFilter(app);
    app->installEventFilter(installed);
}

bool isEnterKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

}  // namespace kovra::ui
