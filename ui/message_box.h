// Message boxes with the caption "Kovra", and the message service of the worker threads.
//
// messageBox() blocks the user-interface thread until answered and returns the button pressed.
// stringMessageBox() takes its text from the current resource source, formatted printf-like.
// An OK box reports a failure and carries the warning icon, a Yes/No box the question icon;
// informationBox() reports news that is no failure. While a box is up the pointer is the normal
// arrow, also in the middle of a busy wait (ui/busy_wait.h).
// A worker thread never shows a box: it posts the string id through UiMessageService, which
// shows the box later on the user-interface thread; the poster never waits for the answer.
// Tests answer boxes through setMessageBoxHook() instead of showing them.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <utility>

#include "link/message_service.h"

class QWidget;

namespace kovra::ui {

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// `detail`, when given, is shown below the text (the hook sees the text alone).
MessageAnswer messageBox(const QString& text, MessageButtons buttons = MessageButtons::Ok,
                         QWidget* parent = nullptr, const QString& detail = QString());
MessageAnswer stringMessageBox(MessageButtons buttons, int stringId, ...);
void informationBox(const QString& text, QWidget* parent = nullptr);

// While set, every box goes to the hook (with its caption and text) and is not shown; an empty
// hook restores the real boxes.
using MessageBoxHook =
    std::function<MessageAnswer(const QString& caption, const QString& text, MessageButtons)>;
void setMessageBoxHook(MessageBoxHook hook);

// Create on the user-interface thread; postMessage() may be called from any thread.
class UiMessageService final : public QObject, public MessageService {
public:
    // `afterShown`, when given, runs on the user-interface thread once a posted message's box is
    // closed, with its string id: what the window does about the message follows it there.
    explicit UiMessageService(std::function<void(int stringId)> afterShown = {})
        : afterShown_(std::move(afterShown)) {}
    void postMessage(int stringId) override;

private:
    std::function<void(int stringId)> afterShown_;
};

}  // namespace kovra::ui
