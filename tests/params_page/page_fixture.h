// The Parameter Settings page on the offscreen platform, with the process-wide values it reads
// set as at program start, message boxes answered and recorded, and controls read by id.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "link/driver_telemetry.h"
#include "link/link_flags.h"
#include "mainwnd/window_state.h"
#include "params/parameter_dlg.h"
#include "resources/en/resource_ids.h"
#include "support/fake_param_page.h"
#include "ui/message_box.h"

namespace kovra::test {

// The page's five buttons, in this order, for comparing their enabled states at once.
inline constexpr std::array<int, 5> kPageButtons{ctl::kButtonFileRead, ctl::kButtonFileSave,
                                                 ctl::kButtonMainRead, ctl::kButtonMainWrite,
                                                 ctl::kButtonMainInitialize};
using ButtonStates = std::array<bool, 5>;

class PageFixture : public testing::Test {
protected:
    void SetUp() override {
        clearParamValues();
        activeModel = paramModel = kModelRx11;
        operationOn = 0;
        runLock = operationLock = 0;
        linkConnected.store(0);
        driverTelemetry.frameSeen.store(0);
        ui::setMessageBoxHook([this](const QString&, const QString& text, ui::MessageButtons) {
            messages.push_back(text);
            if (answers.empty()) return ui::MessageAnswer::Ok;
            const ui::MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    void TearDown() override {
        page.reset();
        ui::setMessageBoxHook({});
        linkConnected.store(0);
        driverTelemetry.frameSeen.store(0);
        clearParamValues();
    }

    // Creates the page as the main window does at its start, for the saved model.
    PARAMETERDlg& createPage(ModelKind savedModel) {
        activeModel = paramModel = savedModel;
        page = std::make_unique<PARAMETERDlg>(nullptr);
        page->applyModelToPage(savedModel);
        return *page;
    }

    QLineEdit* edit(int slot) const { return page->control<QLineEdit>(ctl::kEditParam30 + slot); }
    QString labelText(int controlId) const { return page->control<QLabel>(controlId)->text(); }
    bool enabled(int controlId) const { return page->control(controlId)->isEnabled(); }
    ButtonStates buttonStates() const {
        ButtonStates states{};
        for (size_t i = 0; i < kPageButtons.size(); ++i) states[i] = enabled(kPageButtons[i]);
        return states;
    }

    // Runs the event loop until `done` holds or a generous bound passes.
    template <class Condition>
    static bool processEventsUntil(Condition done) {
        QDeadlineTimer deadline(5000);
        while (!done() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return done();
    }

    std::unique_ptr<PARAMETERDlg> page;
    std::vector<QString> messages;          // every box's text, in order
    std::deque<ui::MessageAnswer> answers;  // answers to the next boxes; then OK
};

}  // namespace kovra::test
