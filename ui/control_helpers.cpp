/*
 * Sizes a button's icon to its bitmap's own pixel size, copies a TrackbarSetup onto a slider, and
 * appends caption-only tabs backed by empty placeholder widgets. It also computes the tab display
 * area from a style option, so no layout pass is needed.
 */
#include "ui/control_helpers.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>

namespace kovra::ui {

void setButtonBitmap(QAbstractButton* button, const QPixmap& bitmap) {
    button->setIcon(QIcon(bitmap));
    button->setIconSize(bitmap.size());
}

void setupTrackbar(QSlider* trackbar, const TrackbarSetup& setup) {
    trackbar->setRange(setup.minimum, setup.maximum);
    trackbar->setPageStep(setup.pageSize);
    trackbar->setTickInterval(setup.tickFrequency);
}

int insertTab(QTabWidget* tabs, const QString& caption) {
    return tabs->addTab(new QWidget(), caption);
}

QRect tabDisplayArea(const QTabWidget* tabs) {
    // The frame the style would draw, built without waiting for the widget's own layout pass,
    // which runs only once it is shown.
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(tabs);
    frame.rect = tabs->rect();
    frame.shape = tabs->tabBar()->shape();
    frame.lineWidth = tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs);
    frame.tabBarSize = tabs->tabBar()->sizeHint();
    // The tab bar is placed at the origin with its hinted size and both corner sizes are zero, so
    // the style computes the contents area as if the control had no corner widgets.
    frame.tabBarRect = QRect(QPoint(0, 0), frame.tabBarSize);
    frame.rightCornerWidgetSize = QSize(0, 0);
    frame.leftCornerWidgetSize = QSize(0, 0);
    return tabs->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &frame, tabs);
}

}  // namespace kovra::ui
