/*
 * Every box goes through showBox, which hands it to the test hook when one is set and otherwise
 * runs a modal QMessageBox. The public functions choose the icon and buttons, and the message
 * service queues a box onto the user-interface thread.
 */
#include "ui/message_box.h"

#include <QApplication>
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

MessageAnswer showBox(QMessageBox::Icon icon, const QString& text, MessageButtons buttons,
                      QWidget* parent, const QString& detail) {
    const QString caption = QString::fromUtf8(kAppName);
    // The hook sees caption, text and buttons only; icon, parent and detail are dropped.
    if (hook()) return hook()(caption, text, buttons);
    const bool yesNo = buttons == MessageButtons::YesNo;
    QMessageBox box(icon, caption, text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    box.setInformativeText(detail);
    const bool busy = QApplication::overrideCursor() != nullptr;
    // This pushes an arrow over the busy cursor and the matching restore pops it, so the busy
    // cursor returns when the box closes.
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int pressed = box.exec();
    if (busy) QApplication::restoreOverrideCursor();
    // An OK box answers Ok however it was closed; a Yes/No box counts any result but Yes as No.
    if (!yesNo) return MessageAnswer::Ok;
    return pressed == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

}  // namespace

void setMessageBoxHook(MessageBoxHook newHook) { hook() = std::move(newHook); }

MessageAnswer messageBox(const QString& text, MessageButtons buttons, QWidget* parent,
                         const QString& detail) {
    const auto icon =
        buttons == MessageButtons::YesNo ? QMessageBox::Question : QMessageBox::Warning;
    return showBox(icon, text, buttons, parent, detail);
}

void informationBox(const QString& text, QWidget* parent) {
    showBox(QMessageBox::Information, text, MessageButtons::Ok, parent, QString());
}

MessageAnswer stringMessageBox(MessageButtons buttons, int stringId, ...) {
    va_list args;
    va_start(args, stringId);
    // The va_list is begun and ended here, around vformat, which only reads it.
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
            // Runs only after stringMessageBox returns, that is once the box is closed, on the
            // same thread.
            if (afterShown_) afterShown_(stringId);
        },
        Qt::QueuedConnection);
}

}  // namespace kovra::ui
