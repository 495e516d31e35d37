#include "ui/window_style.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace kovra::ui {

namespace {

// Fusion, but a toggle button that is on (Operation, Brake release, Error reset, Connect) is
// filled with the selection colour and its caption drawn in the selection's text colour: the
// user must see at a glance that the motor runs or the link is up, which a slightly darker grey
// does not tell. Lamps, which show only a bitmap, keep the plain look.
class KovraStyle final : public QProxyStyle {
public:
    KovraStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element == CE_PushButton && button != nullptr && button->state.testFlag(State_On) &&
            !button->text.isEmpty()) {
            QStyleOptionButton pressed(*button);
            pressed.palette.setBrush(QPalette::Button, button->palette.brush(QPalette::Highlight));
            pressed.palette.setBrush(QPalette::ButtonText,
                                     button->palette.brush(QPalette::HighlightedText));
            QProxyStyle::drawControl(element, &pressed, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

void installWindowStyle() { QApplication::setStyle(new KovraStyle); }

}  // namespace kovra::ui
