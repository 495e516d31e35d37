// The Parameter Settings page: start-up per saved model, model changes, the lock by running
// motors and by Operation, the buttons over connect and disconnect, the keyboard, the file
// dialogs and the messages of a refused Write.
#include "params/parameter_dlg.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <chrono>
#include <optional>

#include "mainwnd/page_refresh_timers.h"
#include "page_fixture.h"
#include "params/param_file.h"
#include "support/temp_dir.h"
#include "ui/file_dialogs.h"
#include "ui/page_timers.h"

namespace kovra::test {
namespace {

// Range labels join their two bounds with this single character; rangeText builds an expected
// caption from the text around it, e.g. rangeText("[0 ", " 11]").
const QString kTilde = QString(QChar(0xFF5E));
QString rangeText(const char* before, const char* after) {
    return QString::fromUtf8(before) + kTilde + QString::fromUtf8(after);
}

// Edit boxes are counted from the address-30 box, so address 39 is slot 9; address 145 sits at
// slot 37, so slots do not follow addresses throughout.
constexpr int kSlot39 = 9;
// States are in kPageButtons order: File read, File save, Main read, Main write, Main initialize.
constexpr ButtonStates kOnlyFileButtons{true, true, false, false, false};
constexpr ButtonStates kAllButtons{true, true, true, true, true};
constexpr ButtonStates kNoButtons{false, false, false, false, false};

using ParameterPage = PageFixture;

// On RX11, parameter 39 is a disabled "---" box with its range label hidden; on RX12, it is an
// enabled box holding 0. Slots 4 to 6 are fixed on both models, and with no link only the file
// buttons are on.
TEST_F(ParameterPage, StartsWithTheParameter39ControlsOfTheSavedModel) {
    struct Case {
        ModelKind model;
        const char* caption;
        bool configurable;
        const char* text39;
    };
    for (const Case& c : {Case{kModelRx11, "39  Non configurable:", false, "---"},
                          Case{kModelRx12, "39  Node device ID:", true, "0"}}) {
        SCOPED_TRACE(c.model);
        createPage(c.model);
        EXPECT_EQ(labelText(ctl::kLabelParam39), c.caption);
        // The page is never shown, so isVisible would be false for every control; isHidden tests
        // only the control's own hidden state.
        EXPECT_EQ(!page->control(ctl::kRangeParam39)->isHidden(), c.configurable);
        EXPECT_EQ(edit(kSlot39)->isEnabled(), c.configurable);
        EXPECT_EQ(edit(kSlot39)->text(), c.text39);
        for (int slot : {4, 5, 6}) {
            EXPECT_FALSE(edit(slot)->isEnabled());
            EXPECT_EQ(edit(slot)->text(), "---");
        }
        for (int slot : {0, 3, 7, 8, 10, 21, 22, 37}) EXPECT_EQ(edit(slot)->text(), "0");
        EXPECT_EQ(buttonStates(), kOnlyFileButtons);  // no link yet
    }
}

// The first half applies the model already set and expects nothing but captions to be touched; the
// loop then applies a different model and expects flags, buttons, table values and boxes all
// reset.
TEST_F(ParameterPage, AChangeOfModelForgetsWhatThePageHeldAndTheSameModelOnlySetsCaptions) {
    createPage(kModelRx11);
    EXPECT_EQ(labelText(ctl::kRangeParam40), rangeText("[0 ", " 11]"));
    EXPECT_EQ(labelText(ctl::kRangeParam145), rangeText("%[0 ", " 7000]"));

    // A page that holds values, with the link open.
    page->paramsRead = page->fileLoaded = 1;
    page->onLinkUp();
    for (ModelKind model : {kModelRx11, kModelRx12}) {
        // Both tables get 77, so a reset to 0 can be told apart from values that were never set.
        for (ParamDef& entry : paramTable(model)) entry.value = 77;
    }
    page->slotTexts.fill("77");
    page->slotTexts[4] = page->slotTexts[5] = page->slotTexts[6] = "---";
    page->pushTexts();

    // The typed text is not pulled into slotTexts, so a re-apply that rewrote the boxes would lose
    // it.
    edit(1)->setText("66");  // typed, not written

    page->applyModelToPage(kModelRx11);  // the model already set up
    EXPECT_EQ(page->paramsRead, 1);
    EXPECT_EQ(page->fileLoaded, 1);
    EXPECT_EQ(buttonStates(), kAllButtons);
    EXPECT_EQ(edit(0)->text(), "77");
    EXPECT_EQ(edit(1)->text(), "66");
    EXPECT_EQ(paramTable(kModelRx11)[0].value, 77);

    // Each pass applies the model other than the one set before it; paramModel follows it before
    // the next pass.
    for (ModelKind model : {kModelRx12, kModelRx11}) {
        SCOPED_TRACE(model);
        page->paramsRead = page->fileLoaded = 1;
        page->onLinkUp();
        page->applyModelToPage(model);
        paramModel = model;

        EXPECT_EQ(page->paramsRead, 0);
        EXPECT_EQ(page->fileLoaded, 0);
        // The link is up but nothing has been read or loaded after the reset, so Write and
        // Initialize stay off.
        EXPECT_EQ(buttonStates(), (ButtonStates{true, true, true, false, false}));
        for (const ParamDef& entry : paramTable(model)) EXPECT_EQ(entry.value, 0);
        for (int slot = 0; slot < kPageSlotCount; ++slot) {
            // Slots 4 to 6 are fixed on both models, and slot 39 only on RX11.
            const bool fixed = (slot >= 4 && slot <= 6) || (slot == kSlot39 && model == kModelRx11);
            EXPECT_EQ(edit(slot)->text(), fixed ? "---" : "0") << slot;
        }
        const bool rx12 = model == kModelRx12;
        EXPECT_EQ(labelText(ctl::kLabelParam39),
                  rx12 ? "39  Node device ID:" : "39  Non configurable:");
        EXPECT_EQ(edit(kSlot39)->isEnabled(), rx12);
        EXPECT_EQ(!page->control(ctl::kRangeParam39)->isHidden(), rx12);
        // The ranges of 40 and 49, and of 50, 138 and 145, depend on the model; 51 keeps the same
        // range on both.
        for (int id : {ctl::kRangeParam40, ctl::kRangeParam49}) {
            EXPECT_EQ(labelText(id), rangeText("[0 ", rx12 ? " 9]" : " 11]"));
        }
        for (int id : {ctl::kRangeParam50, ctl::kRangeParam138, ctl::kRangeParam145}) {
            EXPECT_EQ(labelText(id), rangeText("%[0 ", rx12 ? " 500]" : " 7000]"));
        }
        EXPECT_EQ(labelText(ctl::kRangeParam51), rangeText("%[0 ", " 500]"));  // either model
    }
}

// Without a link, ShowPage(true) shows the page but leaves its timer stopped; with linkConnected
// set, it starts the timer, and ShowPage(false) both stops the timer and hides the page.
TEST_F(ParameterPage, TimerRunsOnlyWhileShownWithTheLinkConnected) {
    createPage(kModelRx11);
    const int timer = kParameterSettingsTimer.id;
    page->ShowPage(true);
    EXPECT_FALSE(page->isTimerRunning(timer));
    EXPECT_TRUE(page->isVisible());

    linkConnected.store(1);
    page->ShowPage(true);
    EXPECT_TRUE(page->isTimerRunning(timer));
    page->ShowPage(false);
    EXPECT_FALSE(page->isTimerRunning(timer));
    EXPECT_FALSE(page->isVisible());
}

// Telemetry as the receive thread stores it: the Running bit and Motor1's speed.
void reportDriver(bool running, int16_t speed1) {
    // Casting the signed speed keeps its 16 bits: -300 is stored as 65236.
    driverTelemetry.apply({0xA1, static_cast<uint16_t>(running ? 0x08 : 0x00), 2400});
    driverTelemetry.apply({0xA3, static_cast<uint16_t>(speed1), 0});
    driverTelemetry.frameSeen.store(1);
}

// The page notices the lock causes only on its timer, so each change is awaited with
// processEventsUntil rather than checked at once.
TEST_F(ParameterPage, LocksWhileMotorsRunOrOperationIsOnAndUnlocksWhenBothCausesAreGone) {
    for (ModelKind model : {kModelRx11, kModelRx12}) {
        SCOPED_TRACE(model);
        createPage(model);
        reportDriver(false, 0);
        linkConnected.store(1);
        page->onLinkUp();
        page->ShowPage(true);
        // Locked means all five buttons are off; the unlock is judged by Main read alone, since
        // Write and Initialize also depend on what has been read.
        const auto locked = [this] { return buttonStates() == kNoButtons; };
        const auto unlocked = [this] { return enabled(ctl::kButtonMainRead); };

        reportDriver(true, 100);
        ASSERT_TRUE(processEventsUntil(locked));
        EXPECT_EQ(runLock, 1);
        for (int slot : {0, 3, 7, 8, kSlot39, 10, 37}) EXPECT_FALSE(edit(slot)->isEnabled());

        reportDriver(true, 0);  // still Running, but standing
        ASSERT_TRUE(processEventsUntil(unlocked));
        EXPECT_EQ(runLock, 0);
        // Nothing read or loaded yet: Write and Initialize stay off.
        EXPECT_EQ(buttonStates(), (ButtonStates{true, true, true, false, false}));
        EXPECT_TRUE(edit(0)->isEnabled());
        EXPECT_EQ(edit(kSlot39)->isEnabled(), model == kModelRx12);
        EXPECT_FALSE(edit(4)->isEnabled());

        // Operation alone sets operationLock, even with the motors standing.
        operationOn = 1;  // locks with the motors standing
        ASSERT_TRUE(processEventsUntil(locked));
        EXPECT_EQ(operationLock, 1);
        // A negative speed also counts as running, so runLock is set before Operation ends and
        // keeps the buttons off afterwards.
        reportDriver(true, -300);
        ASSERT_TRUE(processEventsUntil([] { return runLock == 1; }));
        operationOn = 0;
        ASSERT_TRUE(processEventsUntil([] { return operationLock == 0; }));
        EXPECT_EQ(buttonStates(), kNoButtons);  // the running motor still holds the lock

        // paramsRead is set so that the unlock can be seen to restore all five buttons.
        page->paramsRead = 1;
        // The Running bit is cleared while Motor1 still reports -300, and the page unlocks; the
        // test expects the run lock to need both the bit and a nonzero speed.
        reportDriver(false, -300);
        ASSERT_TRUE(processEventsUntil(unlocked));
        EXPECT_EQ(buttonStates(), kAllButtons);
        // The page is hidden and the link is cleared, so the next model's pass starts unconnected.
        page->ShowPage(false);
        linkConnected.store(0);
    }
}

// Write and Initialize need the link plus either a read or a loaded file. A link-down then turns
// off the main buttons even on a locked page and re-enables the editable boxes, but not the fixed
// ones.
TEST_F(ParameterPage, ButtonsFollowTheLinkAndWhatThePageHolds) {
    struct Case {
        int32_t paramsRead;
        int32_t fileLoaded;
        bool writeEnabled;
    };
    for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}}) {
        createPage(kModelRx12);
        page->paramsRead = c.paramsRead;
        page->fileLoaded = c.fileLoaded;
        page->onLinkUp();
        EXPECT_EQ(buttonStates(), (ButtonStates{true, true, true, c.writeEnabled, c.writeEnabled}));

        // The page is locked first, so the link-down is seen to lift the lock on the edit boxes.
        page->setPageLocked(PageLock::Lock);
        page->onLinkDown();
        EXPECT_EQ(buttonStates(), kOnlyFileButtons);
        for (int slot : {0, 8, kSlot39, 10, 37}) EXPECT_TRUE(edit(slot)->isEnabled()) << slot;
        EXPECT_FALSE(edit(5)->isEnabled());
    }
    // On RX11 parameter 39 stays out of reach after a disconnect.
    createPage(kModelRx11);
    page->setPageLocked(PageLock::Lock);
    page->onLinkDown();
    EXPECT_FALSE(edit(kSlot39)->isEnabled());
    EXPECT_TRUE(edit(10)->isEnabled());
}

// The hook records each dialog's kind, filter and initial name and returns chosenPath, so a test
// chooses the file; an empty optional acts as a cancel.
class FileDialogs : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        ui::setFileDialogHook([this](ui::FileDialogKind kind, const QString& filter,
                                     const QString& initialName) -> std::optional<QString> {
            dialogs.push_back({kind, filter, initialName});
            return chosenPath;
        });
    }
    void TearDown() override {
        ui::setFileDialogHook({});
        PageFixture::TearDown();
    }

    void click(int buttonId) { page->control<QPushButton>(buttonId)->click(); }

    struct Dialog {
        ui::FileDialogKind kind;
        QString filter;
        QString initialName;
    };
    std::vector<Dialog> dialogs;
    std::optional<QString> chosenPath;
    TempDir folder;
};

TEST_F(FileDialogs, SaveWritesTheTableAndReadShowsItAgain) {
    createPage(kModelRx12);
    paramTable(kModelRx12)[0].value = 123;                          // address 30, slot 0
    paramTable(kModelRx12)[paramIndexOfAddress(39)].value = 42;     // slot 9
    paramTable(kModelRx12)[paramIndexOfAddress(145)].value = 6500;  // slot 37
    // The expected bytes are formatted from the table before the save, then compared with the
    // written file.
    const std::string expected = formatParamFile(kModelRx12);
    chosenPath = QString::fromStdString(folder.file("set.mon").string());

    click(ctl::kButtonFileSave);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, ui::FileDialogKind::Save);
    EXPECT_EQ(dialogs[0].filter, "Kovra_set parameter file(*.mon)");
    // The suggested name carries the model and ends in fourteen digits, matched by pattern rather
    // than by value.
    EXPECT_TRUE(QRegularExpression("^Kovra_RX12\\(standard\\)_set parameter_\\d{14}\\.mon$")
                    .match(dialogs[0].initialName)
                    .hasMatch())
        << dialogs[0].initialName.toStdString();
    EXPECT_EQ(readWholeFile(folder.file("set.mon")), expected);

    // The table is cleared, so the values shown after File read can only come from the file.
    clearParamValues();
    click(ctl::kButtonFileRead);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].kind, ui::FileDialogKind::Open);
    EXPECT_EQ(dialogs[1].filter, "Kovra_set parameter file(*.mon)");
    EXPECT_EQ(dialogs[1].initialName, "*.mon");
    EXPECT_EQ(edit(0)->text(), "123");
    EXPECT_EQ(edit(kSlot39)->text(), "42");
    EXPECT_EQ(edit(37)->text(), "6500");
    EXPECT_EQ(edit(4)->text(), "---");
    EXPECT_EQ(paramTable(kModelRx12)[0].value, 123);
    EXPECT_EQ(page->fileLoaded, 1);
    // The file loads with no link, so Write stays off until onLinkUp, which then turns on all five
    // buttons.
    EXPECT_EQ(buttonStates(), kOnlyFileButtons);  // offline: Write waits for the link
    EXPECT_TRUE(messages.empty());

    linkConnected.store(1);
    page->onLinkUp();
    EXPECT_EQ(buttonStates(), kAllButtons);
}

TEST_F(FileDialogs, LoadWhileConnectedEnablesWriteAndInitialize) {
    createPage(kModelRx11);
    linkConnected.store(1);
    page->onLinkUp();
    EXPECT_EQ(buttonStates(), (ButtonStates{true, true, true, false, false}));
    chosenPath = QString::fromStdString(folder.file("set.mon").string());
    // The file is written directly, not through the page, holding RX11's current table.
    ASSERT_EQ(saveParamFile(chosenPath->toStdString(), kModelRx11), ParamFileResult::Ok);

    click(ctl::kButtonFileRead);
    EXPECT_EQ(buttonStates(), kAllButtons);
}

TEST_F(FileDialogs, CancelChangesNothingAndAFileThatCannotBeOpenedIsReported) {
    createPage(kModelRx11);
    paramTable(kModelRx11)[0].value = 9;
    // chosenPath is still empty, so both dialogs act as cancelled.
    click(ctl::kButtonFileRead);  // cancelled
    click(ctl::kButtonFileSave);  // cancelled
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(page->fileLoaded, 0);
    EXPECT_TRUE(messages.empty());
    // folder.file("") names the folder itself, which must still hold no file.
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("")));

    chosenPath = QString::fromStdString(folder.file("missing.mon").string());
    click(ctl::kButtonFileRead);
    chosenPath = QString::fromStdString(folder.file("no-such-folder/set.mon").string());
    click(ctl::kButtonFileSave);
    // Opening a missing file and saving into a folder that does not exist both give the same
    // message, once each.
    EXPECT_EQ(messages, (std::vector<QString>(2, "The data file could not be opened.")));
    EXPECT_EQ(page->fileLoaded, 0);
    EXPECT_EQ(paramTable(kModelRx11)[0].value, 9);
    // Neither failure refreshed the boxes, so slot 0 still shows "0" while the table holds 9.
    EXPECT_EQ(edit(0)->text(), "0");
}

// The page is a child of a QDialog. Return and Enter in an edit box, and Return on the focused
// File read button, must do nothing: the text is kept, no dialog opens and the window stays.
// Escape in the box rejects and closes the window.
TEST_F(FileDialogs, EnterIsSwallowedAndEscapeReachesTheMainWindow) {
    QDialog mainWindow;
    activeModel = paramModel = kModelRx11;
    // As a child of mainWindow, Qt deletes the page with the window, so no unique_ptr holds it.
    auto* ownPage = new PARAMETERDlg(&mainWindow);  // owned by the window
    mainWindow.show();
    ownPage->ShowPage(true);

    auto* box = ownPage->control<QLineEdit>(ctl::kEditParam30);
    box->setText("12");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter);
    auto* fileRead = ownPage->control<QPushButton>(ctl::kButtonFileRead);
    fileRead->setFocus();
    QTest::keyClick(fileRead, Qt::Key_Return);
    EXPECT_EQ(box->text(), "12");
    // No dialog was recorded, so Return on File read did not click it.
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(mainWindow.isVisible());

    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(mainWindow.isVisible());
    EXPECT_EQ(mainWindow.result(), QDialog::Rejected);
}

// A No to the question stops Write before it pulls the boxes, so slotTexts[0] keeps its "0"; a Yes
// leads to a refusal that names the value and the address.
TEST_F(ParameterPage, WriteAsksFirstAndNamesTheValueAndAddressItRefuses) {
    createPage(kModelRx11);
    page->paramsRead = 1;
    page->onLinkUp();
    edit(0)->setText("9999");  // address 30 takes 0 to 200

    answers = {ui::MessageAnswer::No};
    page->control<QPushButton>(ctl::kButtonMainWrite)->click();
    EXPECT_EQ(messages, std::vector<QString>{"Write parameters?"});
    EXPECT_EQ(page->slotTexts[0], "0");  // not even pulled

    messages.clear();
    answers = {ui::MessageAnswer::Yes};
    page->control<QPushButton>(ctl::kButtonMainWrite)->click();
    EXPECT_EQ(messages,
              (std::vector<QString>{
                  "Write parameters?",
                  "The value [9999] to write to parameter address [30] is out of range."}));
    // After the refusal, the buttons are restored and cyclic polling is not left paused.
    EXPECT_EQ(buttonStates(), kAllButtons);
    EXPECT_EQ(cyclicPaused.load(), 0);
}

TEST_F(ParameterPage, BusyCursorFromTheDisabledButtonsUntilTheTransactionEnds) {
    createPage(kModelRx11);
    page->paramsRead = 1;
    page->onLinkUp();
    edit(0)->setText("9999");
    std::vector<bool> busyAtMessage;
    // The replaced hook records whether the wait cursor is set while each box is open, and answers
    // Yes to every box.
    ui::setMessageBoxHook([&busyAtMessage](const QString&, const QString&, ui::MessageButtons) {
        const QCursor* cursor = QApplication::overrideCursor();
        busyAtMessage.push_back(cursor != nullptr && cursor->shape() == Qt::WaitCursor);
        return ui::MessageAnswer::Yes;
    });

    page->control<QPushButton>(ctl::kButtonMainWrite)->click();
    // The question comes before the wait; the refusal once the transaction has ended.
    EXPECT_EQ(busyAtMessage, (std::vector<bool>{false, false}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The refusal box is held open while the motors start, so the lock the page timer finds then must
// take effect once the box closes.
TEST_F(ParameterPage, ALockThatArisesDuringATransactionsMessageTakesHoldAfterIt) {
    createPage(kModelRx11);
    reportDriver(false, 0);
    linkConnected.store(1);
    page->paramsRead = 1;
    page->onLinkUp();
    page->ShowPage(true);
    edit(0)->setText("abc");
    // The motors start while the refusal is on screen; its modal loop runs the page timer.
    ui::setMessageBoxHook([this](const QString&, const QString& text, ui::MessageButtons) {
        messages.push_back(text);
        // The first box is the Write question, answered Yes; the second is the refusal.
        if (messages.size() == 1) return ui::MessageAnswer::Yes;
        reportDriver(true, 100);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        // The hook runs events for 300 ms, as a modal box's own loop would, so the page timer sees
        // the running motors.
        processEventsUntil([until] { return std::chrono::steady_clock::now() > until; });
        return ui::MessageAnswer::Ok;
    });

    page->control<QPushButton>(ctl::kButtonMainWrite)->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Parameter address [30] contains characters.");
    // After the box closes, the lock that arose during it must turn off all five buttons and the
    // edit box.
    EXPECT_TRUE(processEventsUntil([this] { return buttonStates() == kNoButtons; }));
    EXPECT_EQ(runLock, 1);
    EXPECT_FALSE(edit(0)->isEnabled());
    page->ShowPage(false);
}

}  // namespace
}  // namespace kovra::test
