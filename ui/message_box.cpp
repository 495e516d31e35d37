#include "ui/message_box.h"

#include <QMessageBox>
#include <cstdarg>

#include "ui/app_identity.h"
#include "ui/resource_source.h"

namespace kovra::ui {

namespace {

// Set and used on the user-interface thread only.
MessageBoxHook& hook() {
    static MessageBoxHook installed;
    return installed;
}

}  // namespace

void setMessageBoxHook(MessageBoxHook newHook) { hook() = std::move(newHook); }

MessageAnswer messageBox(const QString& text, MessageButtons buttons, QWidget* parent,
                         const QString& detail) {
    const QString caption = QString::fromUtf8(kAppName);
    if (hook()) return hook()(caption, text, buttons);
    if (buttons == MessageButtons::Ok) {
        QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
        box.setInformativeText(detail);
        box.exec();
        return MessageAnswer::Ok;
    }
    const auto pressed =
        QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No);
    return pressed == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

MessageAnswer stringMessageBox(MessageButtons buttons, int stringId, ...) {
    va_list args;
    va_start(args, stringId);
    const QString text = ResourceSource::current().vformat(stringId, args);
    va_end(args);
    return messageBox(text, buttons);
}

void UiMessageService::postMessage(int stringId) {
    // Queued to this object's thread; a post that arrives after the service is gone is dropped.
    QMetaObject::invokeMethod(
        this,
        [this, stringId] {
            stringMessageBox(MessageButtons::Ok, stringId);
            if (afterShown_) afterShown_(stringId);
        },
        Qt::QueuedConnection);
}

}  // namespace kovra::ui
