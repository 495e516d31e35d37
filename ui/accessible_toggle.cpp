#include "ui/accessible_toggle.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QPushButton>

namespace kovra::ui {

namespace {

class AccessibleButton : public QAccessibleWidget {
public:
    explicit AccessibleButton(QAbstractButton* button) : QAccessibleWidget(button) {}

    QAccessible::Role role() const override {
        return button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    }

    // A lamp shows only its bitmap; its caption is its accessible name.
    QString text(QAccessible::Text kind) const override {
        const QString text = QAccessibleWidget::text(kind);
        if (kind != QAccessible::Name || !text.isEmpty()) return text;
        return button()->text();
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        if (auto* push = qobject_cast<QPushButton*>(button()))
            state.defaultButton = push->isDefault();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) {
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        }
        return names + QAccessibleWidget::actionNames();
    }

    // The click comes from the event loop, as Qt's own press action makes it, so a handler that
    // waits (Connect) does not hold up the caller. A disabled button takes no click.
    void doAction(const QString& action) override {
        if (action == toggleAction() || action == pressAction()) {
            if (widget()->isEnabled()) button()->animateClick();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* createAccessibleButton(const QString&, QObject* object) {
    if (qobject_cast<QPushButton*>(object) == nullptr &&
        qobject_cast<QCheckBox*>(object) == nullptr) {
        return nullptr;
    }
    return new AccessibleButton(static_cast<QAbstractButton*>(object));
}

}  // namespace

void installAccessibleToggles() {
    // Factories installed later are asked first, so this one comes before Qt's own; a factory
    // already installed is not added again.
    QAccessible::installFactory(createAccessibleButton);
}

}  // namespace kovra::ui
