// Key pre-translation: a window sees a key-down before any of its controls or the dialog
// handling does, and may swallow it.
//
// A key-down goes first to the innermost window that implements KeyPreTranslator (a page), then
// to each enclosing one (the main window); the first that answers Swallow ends it there. When all
// answer Default, Qt's own handling runs: Escape in a dialog rejects it, so an Escape that a page
// passes on closes the main window. A translator acts only when it swallows: for a key it passes
// on it may be asked more than once.
#pragma once

class QKeyEvent;

namespace kovra::ui {

enum class KeyRoute { Default, Swallow };

class KeyPreTranslator {
public:
    virtual ~KeyPreTranslator() = default;
    virtual KeyRoute preTranslateKey(const QKeyEvent& event) = 0;
};

// Installs the application-wide filter that asks the translators; safe to call again.
void installKeyPreTranslation();

// Return and the keypad's Enter.
bool isEnterKey(const QKeyEvent& event);

}  // namespace kovra::ui
