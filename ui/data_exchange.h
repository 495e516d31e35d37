// Dialog data exchange: members tied to control ids, moved all at once in either direction.
//
// A handler pulls (controls into members), changes members, then pushes (members into
// controls). Bindings, by control kind:
//   bindText        QLineEdit, QLabel or a button's caption  <-> QString
//   bindCheck       a checkable button or check box          <-> 1 pressed in / 0 released
//   bindComboIndex  QComboBox selected index                 <-> int32_t, -1 when none
//   bindComboText   QComboBox: pull reads the current text; push selects the first entry that
//                   begins with the member's text (case ignored) and leaves the selection as it
//                   is when none does
//   bindTrackbar    QSlider position                         <-> int32_t
// A bind call returns false, and binds nothing, when the template has no control of that kind
// under the id. Pushing never emits the user-action signals pages connect to (QComboBox::
// activated, QAbstractButton::clicked, QAbstractSlider::actionTriggered).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class QWidget;

namespace kovra::ui {

class TemplateForm;

class DataExchange {
public:
    explicit DataExchange(const TemplateForm& form) : form_(form) {}

    bool bindText(int controlId, QString* member);
    bool bindCheck(int controlId, int32_t* member);
    bool bindComboIndex(int controlId, int32_t* member);
    bool bindComboText(int controlId, QString* member);
    bool bindTrackbar(int controlId, int32_t* member);

    void pull() const;
    void push() const;

private:
    enum class Kind { LineEditText, LabelText, ButtonText, Check, ComboIndex, ComboText, Trackbar };
    struct Binding {
        Kind kind;
        QWidget* control;
        void* member;  // QString* for the text kinds, int32_t* for the others
    };
    bool bind(Kind kind, QWidget* control, void* member);

    const TemplateForm& form_;
    std::vector<Binding> bindings_;
};

}  // namespace kovra::ui
