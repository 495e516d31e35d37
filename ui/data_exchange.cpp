/*
 * Records each binding as a kind tag, the widget and an untyped pointer to the member, then copies
 * every binding in one pass in either direction. pull() and push() walk the list in binding order
 * and cast the widget and member back according to the kind. Neither pointer is owned, so both
 * must outlive every later pull() or push().
 */
#include "ui/data_exchange.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "ui/combo_box.h"
#include "ui/template_form.h"

namespace kovra::ui {

bool DataExchange::bind(Kind kind, QWidget* control, void* member) {
    // A failed lookup arrives here as null and nothing is recorded, so the casts in pull() and
    // push() never see a missing control.
    if (control == nullptr) return false;
    // Duplicates are kept: a member bound to two controls takes the value of the later binding on
    // pull.
    bindings_.push_back({kind, control, member});
    return true;
}

bool DataExchange::bindText(int controlId, QString* member) {
    // The lookups run in this order, so an id counts as a line edit first, then a label, and only
    // otherwise as a button; a null from the last lookup makes bind() return false.
    if (auto* edit = form_.control<QLineEdit>(controlId)) {
        return bind(Kind::LineEditText, edit, member);
    }
    if (auto* label = form_.control<QLabel>(controlId)) {
        return bind(Kind::LabelText, label, member);
    }
    return bind(Kind::ButtonText, form_.control<QAbstractButton>(controlId), member);
}

bool DataExchange::bindCheck(int controlId, int32_t* member) {
    return bind(Kind::Check, form_.control<QAbstractButton>(controlId), member);
}

bool DataExchange::bindComboIndex(int controlId, int32_t* member) {
    return bind(Kind::ComboIndex, form_.control<QComboBox>(controlId), member);
}

bool DataExchange::bindComboText(int controlId, QString* member) {
    return bind(Kind::ComboText, form_.control<QComboBox>(controlId), member);
}

bool DataExchange::bindTrackbar(int controlId, int32_t* member) {
    return bind(Kind::Trackbar, form_.control<QSlider>(controlId), member);
}

void DataExchange::pull() const {
    for (const Binding& b : bindings_) {
        // Both casts are made up front, but each case dereferences only the one matching its kind,
        // which holds because each bind call pairs a kind with its member type.
        auto* text = static_cast<QString*>(b.member);
        auto* number = static_cast<int32_t*>(b.member);
        switch (b.kind) {
            case Kind::LineEditText:
                *text = static_cast<QLineEdit*>(b.control)->text();
                break;
            case Kind::LabelText:
                *text = static_cast<QLabel*>(b.control)->text();
                break;
            case Kind::ButtonText:
                *text = static_cast<QAbstractButton*>(b.control)->text();
                break;
            case Kind::Check:
                *number = static_cast<QAbstractButton*>(b.control)->isChecked() ? 1 : 0;
                break;
            case Kind::ComboIndex:
                *number = static_cast<QComboBox*>(b.control)->currentIndex();
                break;
            case Kind::ComboText:
                *text = static_cast<QComboBox*>(b.control)->currentText();
                break;
            // The slider position is already the new one while a user action is reported.
            case Kind::Trackbar:
                *number = static_cast<QSlider*>(b.control)->sliderPosition();
                break;
        }
    }
}

void DataExchange::push() const {
    for (const Binding& b : bindings_) {
        const auto* text = static_cast<const QString*>(b.member);
        const auto* number = static_cast<const int32_t*>(b.member);
        switch (b.kind) {
            case Kind::LineEditText:
                static_cast<QLineEdit*>(b.control)->setText(*text);
                break;
            case Kind::LabelText:
                static_cast<QLabel*>(b.control)->setText(*text);
                break;
            case Kind::ButtonText:
                static_cast<QAbstractButton*>(b.control)->setText(*text);
                break;
            case Kind::Check:
                // Any non-zero member checks the button, so a member of 2 pushes as checked and
                // pulls back as 1.
                static_cast<QAbstractButton*>(b.control)->setChecked(*number != 0);
                break;
            case Kind::ComboIndex:
                comboSelect(static_cast<QComboBox*>(b.control), *number);
                break;
            case Kind::ComboText:
                comboSelectBeginningWith(static_cast<QComboBox*>(b.control), *text);
                break;
            case Kind::Trackbar:
                // QSlider clamps to its range: with range 0 to 100 a member of 150 shows as 100,
                // and the next pull stores 100.
                static_cast<QSlider*>(b.control)->setValue(*number);
                break;
        }
    }
}

}  // namespace kovra::ui
