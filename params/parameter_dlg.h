// The Parameter Settings page: 38 driver parameters of the selected model in edit boxes, the
// parameter file's Read and Save, and the driver's Read, Write and Initialize.
//
// The page follows the model chosen in the main window, locks itself while the driver reports a
// motor running or while the Motor Control page's Operation button is on, and keeps its buttons
// consistent with what it holds (values read from the driver or loaded from a file).
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "params/param_page.h"
#include "params/param_tables.h"
#include "ui/busy_wait.h"
#include "ui/tab_page.h"

class QKeyEvent;

namespace kovra {

// 1 while the page is locked because the driver reports running with a non-zero speed. Written
// by the page timer and by link control when the link opens; user-interface thread only.
extern int32_t runLock;
// 1 while the page is locked because the Operation button is on. Written by the page timer;
// user-interface thread only.
extern int32_t operationLock;

enum class PageLock { Lock, Unlock };

class PARAMETERDlg : public ui::TabPage, public ParamPage {
public:
    // Builds the page from its template, hidden, for the model in paramModel.
    explicit PARAMETERDlg(QWidget* parent);

    // Shows or hides the page; the lock timer runs only while shown with the link connected.
    void ShowPage(bool show) override;

    // Sets the range captions of `model`; when it differs from paramModel also forgets what the
    // page held (flags, table values, slot texts) and sets the parameter-39 controls. The caller
    // sets paramModel to `model` afterwards.
    void applyModelToPage(ModelKind model);
    // Caption 1178, range caption 1156, edit box 1091 and slot text 9: a node device ID where the
    // model has one (RX12), a fixed "---" elsewhere (RX11).
    void setParameter39Controls(ModelKind model);

    // The page's part of opening and of closing the link.
    void onLinkUp();
    void onLinkDown();

    void setPageLocked(PageLock lock);

    // Chooses the placeholder order of the messages; a change of language restarts the program,
    // so the main window sets it once after creating the page (0 English, 1 Japanese).
    void setLanguageIndex(int32_t languageIndex) { languageIndex_ = languageIndex; }

    // ParamPage
    void pullTexts() override;
    void pushTexts() override;
    void enableButton(ParamButton button, bool enabled) override;
    bool askYesNo(int stringId) override;
    void showMessage(const ParamMessage& message) override;
    void busyWaitStarts() override;
    void busyWaitEnds() override;

    ui::KeyRoute preTranslateKey(const QKeyEvent& event) override;

protected:
    void onPageTimer(int timerId) override;

private:
    // Locks when a cause appears and unlocks (if no other cause holds) when it goes.
    void followLockCause(int32_t& lockFlag, bool causePresent);
    void connectButton(int buttonId, void (PARAMETERDlg::*handler)());
    // Runs a button handler with the lock timer held off: transactions and file dialogs open
    // modal loops of their own, in which a lock change would fight the handler's button states.
    void runHandler(void (PARAMETERDlg::*handler)());
    void onFileRead();
    void onFileSave();
    void onMainRead();
    void onMainWrite();
    void onMainInitialize();

    void enableControl(int controlId, bool enabled);
    void setLabelText(int controlId, const QString& text);
    void setRangeCaptions(ModelKind model);
    void enableEditBoxes(ModelKind modelFor39);
    // Values read from the driver or loaded from a file, which Write and Initialize need.
    bool holdsValues() const;
    QString parameterFileFilter() const;

    std::array<QString, kPageSlotCount> editTexts_;  // the edit boxes' side of slotTexts
    int32_t languageIndex_ = 0;
    bool handlerRunning_ = false;
    std::optional<ui::BusyWait> busyWait_;
};

}  // namespace kovra
