// Operations on the common controls that pages share: push-like check boxes with a bitmap,
// trackbars and the tab control.
//
// Push-like check box: a checkable QPushButton; its state goes through the data exchange
// (1 while pressed in). Trackbar: a QSlider; a page's scroll handler connects to
// QAbstractSlider::actionTriggered (user actions only) and reads positions through the data
// exchange, which sees the new position already. Tab control: a QTabWidget whose tabs are
// captions only; the pages are children of the tab control placed on its display area and shown
// and hidden by their owner. Its "selection changed" handler connects to currentChanged, which
// also reports a selection the handler itself sets back.
#pragma once

#include <QRect>
#include <QString>

class QAbstractButton;
class QPixmap;
class QSlider;
class QTabWidget;

namespace kovra::ui {

void setButtonBitmap(QAbstractButton* button, const QPixmap& bitmap);

struct TrackbarSetup {
    int minimum;
    int maximum;
    int pageSize;
    int tickFrequency;
};
void setupTrackbar(QSlider* trackbar, const TrackbarSetup& setup);

// Inserts a tab with this caption at the end and returns its index (from 0, in insertion order).
int insertTab(QTabWidget* tabs, const QString& caption);

// The area below the tab row where pages go, in the tab control's own coordinates; valid
// whether or not the window is shown yet.
QRect tabDisplayArea(const QTabWidget* tabs);

}  // namespace kovra::ui
