// Windows built from templates: controls by id, the data exchange in both directions, page
// timers, key pre-translation between a page and its main window, the window menu item and the
// tab control's page area.
#include "ui/template_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <vector>

#include "mainwnd/page_refresh_timers.h"
#include "resources/en/resource_ids.h"
#include "ui/combo_box.h"
#include "ui/control_helpers.h"
#include "ui/system_menu.h"

namespace kovra::ui {
namespace {

// Waits on the event loop until `done` holds or a generous bound passes.
template <class Condition>
bool processEventsUntil(Condition done) {
    // The bound is 5000 ms, and events are handled in slices of at most 10 ms. `done()` is checked
    // once more on return, so a condition that comes true during the last slice still counts as
    // success.
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A page built from the motor-control template that only records what reaches its hooks: how many
// Enter keys it swallowed and the id of each page-timer tick.
class MotorPage final : public TemplatePage {
public:
    explicit MotorPage(QWidget* parent = nullptr) : TemplatePage(res::kDlgMotorControl, parent) {}

    // Return and keypad Enter both count, because the key test sends one of each and expects two.
    // Any other key gets Default and goes on along its usual route.
    KeyRoute preTranslateKey(const QKeyEvent& event) override {
        if (!isEnterKey(event)) return KeyRoute::Default;
        ++entersSwallowed;
        return KeyRoute::Swallow;
    }
    // Ticks are kept in order, so the timer test can check both which timer fired and how often.
    void onPageTimer(int timerId) override { ticks.push_back(timerId); }

    int entersSwallowed = 0;
    std::vector<int> ticks;
};

// A main window from the main template with the same Enter-counting override. A count of zero here
// shows that a key never reached the main window's pre-translation.
class MainWindow final : public TemplateDialog {
public:
    MainWindow() : TemplateDialog(res::kDlgMain) {}

    KeyRoute preTranslateKey(const QKeyEvent& event) override {
        if (!isEnterKey(event)) return KeyRoute::Default;
        ++entersSwallowed;
        return KeyRoute::Swallow;
    }

    int entersSwallowed = 0;
};

// A bind call fails on a control of the wrong kind or an id that is not on the page. `push` copies
// every bound variable into its control, and `pull` copies each control back into its variable.
TEST(TemplateWindow, DataExchangeMovesEveryBoundControl) {
    MotorPage page;
    ASSERT_TRUE(page.isCreated());
    QString speedText;
    QString positionLabel;
    int32_t operation = 0;
    int32_t trackbar = 0;
    ASSERT_TRUE(page.exchange().bindText(ctl::kEditSpeed1, &speedText));
    ASSERT_TRUE(page.exchange().bindText(ctl::kLabelPositionRow, &positionLabel));
    ASSERT_TRUE(page.exchange().bindCheck(ctl::kToggleOperation, &operation));
    ASSERT_TRUE(page.exchange().bindTrackbar(ctl::kTrackbarSpeed1, &trackbar));
    EXPECT_FALSE(page.exchange().bindCheck(ctl::kEditSpeed1, &operation));  // not a button
    EXPECT_FALSE(page.exchange().bindText(ctl::kComboModel, &speedText));   // not on this page

    // The slider's range becomes -3000..3000. Pushing 5000 therefore leaves the slider at its
    // maximum, 3000, as checked below.
    setupTrackbar(page.control<QSlider>(ctl::kTrackbarSpeed1), {-3000, 3000, 1000, 1000});
    speedText = "1500";
    positionLabel = "Encoder position:";
    operation = 1;
    trackbar = 5000;
    page.push();
    EXPECT_EQ(page.control<QLineEdit>(ctl::kEditSpeed1)->text(), "1500");
    EXPECT_EQ(page.control<QLabel>(ctl::kLabelPositionRow)->text(), "Encoder position:");
    EXPECT_TRUE(page.control<QPushButton>(ctl::kToggleOperation)->isChecked());
    EXPECT_EQ(page.control<QSlider>(ctl::kTrackbarSpeed1)->value(), 3000);  // within the range

    // The controls are changed directly, as a user would change them. Only `pull` carries the new
    // values back into the variables.
    page.control<QLineEdit>(ctl::kEditSpeed1)->setText("-500");
    page.control<QPushButton>(ctl::kToggleOperation)->setChecked(false);
    page.control<QSlider>(ctl::kTrackbarSpeed1)->setValue(-1000);
    page.pull();
    EXPECT_EQ(speedText, "-500");
    EXPECT_EQ(operation, 0);
    EXPECT_EQ(trackbar, -1000);
}

// An index binding and a text binding share one combo. They are applied in the order they were
// bound.
TEST(TemplateWindow, ComboBoxesByIndexAndByText) {
    TemplatePage page(res::kDlgPulseMonitor);
    auto* combo = page.control<QComboBox>(ctl::kComboTimeScale);
    ASSERT_NE(combo, nullptr);
    for (const char* text : {"30ms", "300ms", "600ms"}) combo->addItem(text);
    int32_t index = 0;
    QString text;
    page.exchange().bindComboIndex(ctl::kComboTimeScale, &index);
    page.exchange().bindComboText(ctl::kComboTimeScale, &text);

    // The text binding comes last, so it decides: the first entry beginning with the text.
    index = 0;
    // "30" is a prefix of "30ms" at index 0, so index 0 is selected.
    text = "30";
    page.push();
    EXPECT_EQ(combo->currentIndex(), 0);
    // "600MS" selects "600ms" at index 2, so the text is matched without regard to case.
    text = "600MS";
    page.push();
    EXPECT_EQ(combo->currentIndex(), 2);
    text = "900ms";  // no such entry: the selection that the index binding made stays
    index = 1;
    page.push();
    EXPECT_EQ(combo->currentIndex(), 1);

    // There are only three entries, so index 7 leaves nothing selected. `pull` then reads -1 and
    // an empty text.
    comboSelect(combo, 7);
    page.pull();
    EXPECT_EQ(index, -1);
    EXPECT_EQ(text, "");
    // Index 3 does not exist, so the count falls from 3 to 2 only through the delete at 0. That
    // leaves "300ms" and "600ms".
    comboDeleteAt(combo, 3);
    comboDeleteAt(combo, 0);
    EXPECT_EQ(combo->count(), 2);
    // "6" now matches "600ms" at index 1. "x" matches nothing and returns -1 without moving the
    // selection.
    EXPECT_EQ(comboSelectBeginningWith(combo, "6"), 1);
    EXPECT_EQ(comboSelectBeginningWith(combo, "x"), -1);
    EXPECT_EQ(combo->currentIndex(), 1);
}

// Only the started timer reports running. After `stopPageTimer`, no further tick may arrive.
TEST(TemplateWindow, PageTimerTicksUntilStopped) {
    MotorPage page;
    page.startPageTimer(kMotorControlTimer);
    EXPECT_TRUE(page.isTimerRunning(kMotorControlTimer.id));
    EXPECT_FALSE(page.isTimerRunning(kPulseMonitorTimer.id));
    ASSERT_TRUE(processEventsUntil([&page] { return page.ticks.size() >= 2; }));
    EXPECT_EQ(page.ticks.front(), kMotorControlTimer.id);

    page.stopPageTimer(kMotorControlTimer.id);
    EXPECT_FALSE(page.isTimerRunning(kMotorControlTimer.id));
    const size_t ticksAtStop = page.ticks.size();
    // `qWait` keeps handling events for 250 ms, so a tick that was still due would land in `ticks`
    // within that time.
    QTest::qWait(250);
    EXPECT_EQ(page.ticks.size(), ticksAtStop);
}

// A key in a page's control goes to the page's pre-translation first. A key the page passes on, or
// one pressed in the main window's own control, goes to the main window.
TEST(TemplateWindow, PageSwallowsEnterAndPassesEscapeToTheMainWindow) {
    MainWindow main;
    auto* tabs = main.control<QTabWidget>(ctl::kTabPages);
    ASSERT_NE(tabs, nullptr);
    // The page is a child of the tab widget, so its parent chain deletes it with `main`.
    auto* page = new MotorPage(tabs);
    main.show();
    EXPECT_FALSE(page->isVisible());  // created hidden until its owner shows it
    page->show();

    auto* edit = page->control<QLineEdit>(ctl::kEditSpeed1);
    edit->setText("100");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(page->entersSwallowed, 2);
    EXPECT_EQ(main.entersSwallowed, 0);
    EXPECT_TRUE(main.isVisible());

    // The combo belongs to the main window itself, so Enter there reaches the main window's hook.
    QTest::keyClick(main.control(ctl::kComboModel), Qt::Key_Return);
    EXPECT_EQ(main.entersSwallowed, 1);
    EXPECT_TRUE(main.isVisible());

    // Neither override swallows Escape, so the dialog's own handling rejects it: the window hides
    // and its result is Rejected.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(main.result(), QDialog::Rejected);
}

// The item is given 0x1F, but the callback must receive 0x10. The command reported differs from
// the value passed in.
TEST(TemplateWindow, WindowMenuItemReportsItsCommand) {
    MainWindow main;
    std::vector<int> commands;
    QAction* item = appendSystemMenuItem(&main, 0x1F, "ABOUT Kovra",
                                         [&commands](int command) { commands.push_back(command); });
    EXPECT_TRUE(main.actions().contains(item));
    item->trigger();
    EXPECT_EQ(commands, std::vector<int>{0x10});
}

// `insertTab` appends, so the five captions get indices 0 to 4 in turn.
TEST(TemplateWindow, PagesFitTheTabDisplayArea) {
    MainWindow main;
    auto* tabs = main.control<QTabWidget>(ctl::kTabPages);
    int index = 0;
    for (const char* caption : {"Motor Control", "Status Monitor", "I/O Monitor", "Pulse Monitor",
                                "Parameter Settings"}) {
        EXPECT_EQ(insertTab(tabs, caption), index++);
    }
    const QRect area = tabDisplayArea(tabs);
    EXPECT_TRUE(tabs->rect().contains(area));
    // The area starts no higher than the tab bar's height, so a page placed in it does not cover
    // the tabs.
    EXPECT_GE(area.top(), tabs->tabBar()->sizeHint().height());
    // The largest page, parameter settings, must fit the area in both width and height.
    TemplatePage page(res::kDlgParameterSettings, tabs);
    EXPECT_LE(page.width(), area.width());
    EXPECT_LE(page.height(), area.height());
}

}  // namespace
}  // namespace kovra::ui
