// The checkable controls of the window and its pages as assistive technology drives them: the
// "Toggle" action a screen reader offers must run the control's handler, as a click does, not
// only flip the button.
#include <QAccessible>
#include <QSignalSpy>
#include <filesystem>
#include <functional>

#include "link/link_flags.h"
#include "link/motion_command.h"
#include "link/wire_codec.h"
#include "main_window_fixture.h"
#include "sim/simulated_port.h"
#include "ui/template_form.h"

namespace kovra::test {
namespace {

QAccessibleActionInterface* actionsOf(QAbstractButton* button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    return accessible == nullptr ? nullptr : accessible->actionInterface();
}

bool offersToggle(QAbstractButton* button) {
    QAccessibleActionInterface* actions = actionsOf(button);
    return actions != nullptr &&
           actions->actionNames().contains(QAccessibleActionInterface::toggleAction());
}

// Triggers the action and returns the clicks it made; the click comes from the event loop, as
// the mouse's would.
int toggleAccessibly(QAbstractButton* button) {
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    actionsOf(button)->doAction(QAccessibleActionInterface::toggleAction());
    clicks.wait(5000);
    return static_cast<int>(clicks.count());
}

bool motionBit(uint8_t bit) { return (motionCommand.controlBits & bit) != 0; }

class ToggleActionTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        simulated = sim::openSimulatedPort(sim::SimOptions{});
        ASSERT_TRUE(simulated.port);
        openWindow({{"SIM0", "Simulated driver", simulated.port->path()}});
    }

    sim::SimulatedPortOpen simulated;
};

TEST_F(ToggleActionTest, TheToggleActionRunsTheHandlerOfEveryCheckableControl) {
    ASSERT_TRUE(offersToggle(connectButton()));
    EXPECT_EQ(toggleAccessibly(connectButton()), 1);
    EXPECT_TRUE(connectButton()->isChecked());
    ASSERT_EQ(linkConnected.load(), 1) << "Connect's handler did not run";

    // What each handler leaves behind, checked after its control's action.
    const std::string logFolder = logDir.folder();
    const struct {
        int id;
        std::function<bool()> handlerRan;
    } effects[] = {
        {ctl::kCheckRetrieveLog, [&] { return !std::filesystem::is_empty(logFolder); }},
        {ctl::kToggleOperation, [] { return operationOn == 1 && motionBit(kControlOperation); }},
        {ctl::kToggleBrakeRelease, [] { return motionBit(kControlBrakeRelease); }},
        {ctl::kToggleErrorReset, [] { return motionBit(kControlErrorReset); }},
    };
    int effectsSeen = 0;

    // Every checkable control of the window and of every page, lamps included: an enabled one
    // offers the action and is clicked by it; a disabled one offers nothing, as it takes no click.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isCheckable() || button == connectButton()) continue;
        const QString name = button->objectName();
        if (!button->isEnabled()) {
            EXPECT_FALSE(offersToggle(button)) << name.toStdString();
            continue;
        }
        ASSERT_TRUE(offersToggle(button)) << name.toStdString();
        const bool wasChecked = button->isChecked();
        EXPECT_EQ(toggleAccessibly(button), 1) << name.toStdString();
        EXPECT_NE(button->isChecked(), wasChecked) << name.toStdString();
        for (const auto& effect : effects) {
            if (name != ui::controlName(effect.id)) continue;
            EXPECT_TRUE(effect.handlerRan()) << name.toStdString();
            ++effectsSeen;
        }
    }
    EXPECT_EQ(effectsSeen, static_cast<int>(std::size(effects)));

    EXPECT_EQ(toggleAccessibly(connectButton()), 1);
    EXPECT_FALSE(connectButton()->isChecked());
    EXPECT_EQ(linkConnected.load(), 0) << "Disconnect's handler did not run";
}

}  // namespace
}  // namespace kovra::test
