// Checks the current resource set's templates against the template contract: every control with
// its id and kind, and every caption in the set's language (`captionIn` turns the contract's
// English caption into the caption expected).
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "support/template_contract.h"
#include "ui/template_form.h"

namespace kovra::test {

// Button and Toggle are both QPushButton, told apart only by isCheckable, so a checkable push
// button passes as Toggle and never as Button. A QCheckBox is not a QPushButton, so `button` stays
// null for it.
inline bool hasKind(QWidget* control, ControlKind kind) {
    auto* button = qobject_cast<QPushButton*>(control);
    switch (kind) {
        case ControlKind::Label:
            return qobject_cast<QLabel*>(control) != nullptr;
        case ControlKind::Edit:
            return qobject_cast<QLineEdit*>(control) != nullptr;
        case ControlKind::Combo:
            return qobject_cast<QComboBox*>(control) != nullptr;
        case ControlKind::Button:
            return button != nullptr && !button->isCheckable();
        case ControlKind::Toggle:
            return button != nullptr && button->isCheckable();
        case ControlKind::CheckBox:
            return qobject_cast<QCheckBox*>(control) != nullptr;
        case ControlKind::Trackbar:
            return qobject_cast<QSlider*>(control) != nullptr;
        case ControlKind::Tabs:
            return qobject_cast<QTabWidget*>(control) != nullptr;
        case ControlKind::Group:
            return qobject_cast<QGroupBox*>(control) != nullptr;
    }
    // Reached only when `kind` holds a value outside the enumerators.
    return false;
}

// The caption as the template gives it; a lamp keeps its caption as its accessible name.
inline QString captionOf(QWidget* control) {
    // QLabel, QGroupBox and QAbstractButton do not overlap, so the order of these tests does not
    // matter. Edits, combos, sliders and tabs fall through to an empty caption.
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // A button whose "bitmapOnly" property is true is compared by its accessible name instead
        // of its text.
        return button->property("bitmapOnly").toBool() ? button->accessibleName() : button->text();
    }
    return QString();
}

inline void expectTemplatesMatchContract(
    const std::function<std::string(const std::string&)>& captionIn) {
    // One host widget and form per template id, made when the first contract row of that template
    // arrives. The map keeps both alive to the end, so later rows reuse the same form.
    std::map<int, std::pair<std::unique_ptr<QWidget>, ui::TemplateForm>> forms;
    for (const TemplateControl& expected : templateContract()) {
        auto& [host, form] = forms[expected.templateId];
        if (!host) {
            host = std::make_unique<QWidget>();
            // ASSERT_TRUE returns from this function, so a template that fails to build ends the
            // whole check.
            ASSERT_TRUE(form.create(host.get(), expected.templateId)) << expected.templateId;
        }
        const std::string text = captionIn(expected.englishCaption);
        const QString caption = QString::fromStdString(text);
        // A row without an id passes if any child has the kind and caption. Rows repeating the
        // same caption and kind, such as each "Operation" label on template 109, can all be met by
        // one widget.
        if (expected.controlId == kNoId) {
            const auto all = form.form()->findChildren<QWidget*>();
            EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                                    [&](QWidget* control) {
                                        return hasKind(control, expected.kind) &&
                                               captionOf(control) == caption;
                                    }))
                << "template " << expected.templateId << " has no \"" << text << "\"";
            continue;
        }
        QWidget* control = form.control(expected.controlId);
        // A missing id stops the check here, because `control` is used below.
        ASSERT_NE(control, nullptr)
            << "template " << expected.templateId << " control " << expected.controlId;
        EXPECT_TRUE(hasKind(control, expected.kind))
            << "template " << expected.templateId << " control " << expected.controlId << " is a "
            << control->metaObject()->className();
        // An expected caption that comes out empty is text the window fills in, so only the kind
        // is checked.
        if (!caption.isEmpty()) {
            EXPECT_EQ(captionOf(control), caption)
                << "template " << expected.templateId << " control " << expected.controlId;
        }
    }
    // The contract names templates 100 and 107 to 112, seven in all. A contract that adds or drops
    // a template changes this count.
    EXPECT_EQ(forms.size(), 7u);
}

}  // namespace kovra::test
