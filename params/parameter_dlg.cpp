/*
 * Drives the Parameter Settings tab: 38 edit boxes bound to slot texts, two file buttons and three
 * driver buttons. Each button runs its handler through runHandler, and the file and driver
 * functions get the page as a ParamPage, calling back pullTexts, pushTexts, enableButton,
 * showMessage and the busy-wait hooks. While the page is shown with a link, a page timer watches
 * telemetry for motion and the shared operationOn flag, and each cause keeps its own lock flag.
 * Unlocking needs both flags at 0. A change of model clears the table values, the slot texts and
 * the held-values flags that enable Write and Initialize.
 */
#include "params/parameter_dlg.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <ctime>
#include <optional>
#include <string>

#include "link/driver_telemetry.h"
#include "link/link_flags.h"
#include "mainwnd/page_refresh_timers.h"
#include "mainwnd/window_state.h"
#include "params/param_access.h"
#include "params/param_file.h"
#include "params/range_captions.h"
#include "resources/en/resource_ids.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "ui/resource_source.h"

namespace kovra {

int32_t runLock = 0;
int32_t operationLock = 0;

namespace {

// Shown in the slots of addresses 34 to 36 and, where it is not configurable, in slot 9 (address
// 39).
const char* const kFixedText = "---";

// Edit ids run on consecutively in slot order across the address gap: slot 22 gives 1082 + 22 =
// 1104, kEditParam130.
constexpr int editIdOfSlot(int slot) { return ctl::kEditParam30 + slot; }
// True only for slots 4 to 6, which show addresses 34 to 36.
bool isFixedSlot(int slot) { return addressFixed(slotAddress(slot)); }
// Address 39 is index 9, and nothing before it is hidden, so this is slot 9.
int nodeDeviceIdSlot() { return pageSlot(paramIndexOfAddress(kNodeDeviceIdAddress)); }

// The controls of the buttons, in the order of ParamButton.
constexpr int kButtonControlIds[] = {ctl::kButtonFileRead, ctl::kButtonFileSave,
                                     ctl::kButtonMainRead, ctl::kButtonMainWrite,
                                     ctl::kButtonMainInitialize};
// The buttons that talk to the driver, and so are disabled without a link.
constexpr ParamButton kMainButtons[] = {ParamButton::Read, ParamButton::Write,
                                        ParamButton::Initialize};

// Motion means the status word's running bit is set and at least one of the two speed words is
// non-zero. A driver reporting running at speed 0 on both motors does not lock the page.
bool driverReportsMotion() {
    const bool running =
        (driverTelemetry.frameWords[kWordStatus].load() & wordBit(kStatusRunning)) != 0;
    const auto speed1 = static_cast<int16_t>(driverTelemetry.frameWords[kWordSpeed1].load());
    const auto speed2 = static_cast<int16_t>(driverTelemetry.frameWords[kWordSpeed1 + 1].load());
    return running && (speed1 != 0 || speed2 != 0);
}

// Gives the file functions the path's bytes in the local 8-bit file-name encoding that QFile uses.
std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

// Every edit box is bound before any text is pushed. setParameter39Controls runs last so that its
// push carries the texts set in the loop to all 38 boxes.
PARAMETERDlg::PARAMETERDlg(QWidget* parent) : TabPage(res::kDlgParameterSettings, parent) {
    for (int slot = 0; slot < kPageSlotCount; ++slot) {
        exchange().bindText(editIdOfSlot(slot), &editTexts_[slot]);
        slotTexts[slot] = isFixedSlot(slot) ? kFixedText : "0";
        if (isFixedSlot(slot)) enableControl(editIdOfSlot(slot), false);
    }
    // The page is created before any link exists.
    for (ParamButton button : kMainButtons) enableButton(button, false);

    connectButton(ctl::kButtonFileRead, &PARAMETERDlg::onFileRead);
    connectButton(ctl::kButtonFileSave, &PARAMETERDlg::onFileSave);
    connectButton(ctl::kButtonMainRead, &PARAMETERDlg::onMainRead);
    connectButton(ctl::kButtonMainWrite, &PARAMETERDlg::onMainWrite);
    connectButton(ctl::kButtonMainInitialize, &PARAMETERDlg::onMainInitialize);

    setParameter39Controls(paramModel);  // pushes every slot text
}

// Hiding the page or having no link stops the timer, so the locks change only while the page is
// visible and connected.
void PARAMETERDlg::ShowPage(bool show) {
    if (show && linkConnected.load() == 1) {
        startPageTimer(kParameterSettingsTimer);
    } else {
        stopPageTimer(kParameterSettingsTimer.id);
    }
    setVisible(show);
}

// `model` is compared with paramModel before the caller updates it, so the reset happens only on a
// real change.
void PARAMETERDlg::applyModelToPage(ModelKind model) {
    setRangeCaptions(model);
    // The same model again changes only the range captions: texts typed but not yet written
    // stay in their edit boxes.
    if (model != paramModel) {
        paramsRead = 0;
        fileLoaded = 0;
        enableButton(ParamButton::Write, false);
        enableButton(ParamButton::Initialize, false);
        // Sets slot 9 to "0" or "---" before the loop, which writes "0" only into active slots;
        // fixed slots keep "---".
        setParameter39Controls(model);
        const ParamTable table = paramTable(model);
        for (int index = 0; index < kParamCount; ++index) {
            // All 120 values are cleared, including those the page does not show.
            table[index].value = 0;
            if (pageEntryActive(model, index)) slotTexts[pageSlot(index)] = "0";
        }
        pushTexts();
    }
}

void PARAMETERDlg::setParameter39Controls(ModelKind model) {
    const bool configurable = addressConfigurable(model, kNodeDeviceIdAddress);
    setLabelText(ctl::kLabelParam39, ui::ResourceSource::current().string(
                                         configurable ? res::kStrParam39NodeDeviceId
                                                      : res::kStrParam39NonConfigurable));
    // The range caption control may be absent, so it is looked up and skipped when missing.
    if (QWidget* rangeCaption = control(ctl::kRangeParam39)) rangeCaption->setVisible(configurable);
    enableControl(ctl::kEditParam39, configurable);
    slotTexts[nodeDeviceIdSlot()] = configurable ? "0" : kFixedText;
    pushTexts();
}

void PARAMETERDlg::onLinkUp() {
    enableButton(ParamButton::Read, true);
    // Write and Initialize need values from a read or a loaded file; Read needs only the link.
    enableButton(ParamButton::Write, holdsValues());
    enableButton(ParamButton::Initialize, holdsValues());
    // A run lock of an earlier connection says nothing about this one.
    runLock = 0;
}

// The lock flags are left as they are; edit boxes follow paramModel, and only the file buttons
// come back on.
void PARAMETERDlg::onLinkDown() {
    enableEditBoxes(paramModel);
    for (ParamButton button : kMainButtons) enableButton(button, false);
    enableButton(ParamButton::FileRead, true);
    enableButton(ParamButton::FileSave, true);
}

// Lock disables every non-fixed edit box and all five buttons. Unlock returns early while either
// flag is set: followLockCause clears its own flag before calling, so a remaining 1 belongs to the
// other cause. With both set, motion stopping leaves the page locked until Operation also goes
// off.
void PARAMETERDlg::setPageLocked(PageLock lock) {
    if (lock == PageLock::Lock) {
        for (int slot = 0; slot < kPageSlotCount; ++slot) {
            if (!isFixedSlot(slot)) enableControl(editIdOfSlot(slot), false);
        }
        for (ParamButton button : kAllParamButtons) enableButton(button, false);
        return;
    }
    if (runLock != 0 || operationLock != 0) return;  // the other cause still holds the lock
    // Here address 39's configurability follows activeModel.
    enableEditBoxes(activeModel);
    for (ParamButton button : kAllParamButtons) {
        const bool needsValues = button == ParamButton::Write || button == ParamButton::Initialize;
        // Read and the file buttons come back unconditionally; Write and Initialize only with held
        // values.
        enableButton(button, !needsValues || holdsValues());
    }
}

void PARAMETERDlg::onPageTimer(int timerId) {
    // Ticks that arrive while a button handler runs are ignored, so the locks cannot change under
    // the handler's own button states.
    if (timerId != kParameterSettingsTimer.id || handlerRunning_) return;
    // Without a fresh frame, both lock flags stay as they are.
    if (driverTelemetry.frameSeen.load() != 1) return;  // the telemetry pages clear it

    followLockCause(runLock, driverReportsMotion());
    followLockCause(operationLock, operationOn == 1);
}

// Acts only on a change of the cause, so repeated ticks with the same state neither re-lock nor
// re-enable the buttons.
void PARAMETERDlg::followLockCause(int32_t& lockFlag, bool causePresent) {
    if (causePresent && lockFlag == 0) {
        lockFlag = 1;
        setPageLocked(PageLock::Lock);
    } else if (!causePresent && lockFlag == 1) {
        lockFlag = 0;
        setPageLocked(PageLock::Unlock);
    }
}

void PARAMETERDlg::pullTexts() {
    // pull() first copies the boxes into editTexts_; only then are the slot texts current.
    pull();
    for (int slot = 0; slot < kPageSlotCount; ++slot) {
        slotTexts[slot] = editTexts_[slot].toStdString();
    }
}

void PARAMETERDlg::pushTexts() {
    // The reverse of pullTexts: slot texts go into editTexts_ first, and push() carries them to
    // the boxes.
    for (int slot = 0; slot < kPageSlotCount; ++slot) {
        editTexts_[slot] = QString::fromStdString(slotTexts[slot]);
    }
    push();
}

void PARAMETERDlg::enableButton(ParamButton button, bool enabled) {
    // Indexed by the enum's value, so kButtonControlIds must keep ParamButton's order.
    enableControl(kButtonControlIds[static_cast<int>(button)], enabled);
}

void PARAMETERDlg::enableControl(int controlId, bool enabled) {
    // A control the template lacks is skipped silently.
    if (QWidget* widget = control(controlId)) widget->setEnabled(enabled);
}

void PARAMETERDlg::setLabelText(int controlId, const QString& text) {
    if (auto* label = control<QLabel>(controlId)) label->setText(text);
}

bool PARAMETERDlg::askYesNo(int stringId) {
    return ui::stringMessageBox(ui::MessageButtons::YesNo, stringId) == ui::MessageAnswer::Yes;
}

void PARAMETERDlg::showMessage(const ParamMessage& message) {
    // The text of the loaded language decides the order of the address and the value.
    const std::vector<int32_t> numbers = messageArguments(message, languageIndex_);
    const int id = message.stringId;
    // Two or more numbers take the default branch, and only the first two reach the text.
    switch (numbers.size()) {
        case 0:
            ui::stringMessageBox(ui::MessageButtons::Ok, id);
            break;
        case 1:
            ui::stringMessageBox(ui::MessageButtons::Ok, id, static_cast<int>(numbers[0]));
            break;
        default:
            ui::stringMessageBox(ui::MessageButtons::Ok, id, static_cast<int>(numbers[0]),
                                 static_cast<int>(numbers[1]));
            break;
    }
}

ui::KeyRoute PARAMETERDlg::preTranslateKey(const QKeyEvent& event) {
    // Enter in an edit box must not press a button; Escape goes on to the main window.
    return ui::isEnterKey(event) ? ui::KeyRoute::Swallow : ui::KeyRoute::Default;
}

// The lambda keeps the member pointer, so each click goes through runHandler.
void PARAMETERDlg::connectButton(int buttonId, void (PARAMETERDlg::*handler)()) {
    QObject::connect(control<QPushButton>(buttonId), &QPushButton::clicked, this,
                     [this, handler] { runHandler(handler); });
}

// busyWait_ is reset after the handler, so a busy wait the handler left open ends with it.
void PARAMETERDlg::runHandler(void (PARAMETERDlg::*handler)()) {
    handlerRunning_ = true;
    (this->*handler)();
    busyWait_.reset();
    handlerRunning_ = false;
}

void PARAMETERDlg::busyWaitStarts() {
    // A second start while one is held keeps the existing BusyWait rather than nesting.
    if (!busyWait_) busyWait_.emplace(this);
}

void PARAMETERDlg::busyWaitEnds() { busyWait_.reset(); }

// The file is loaded into paramModel's table. Write and Initialize are enabled only when the link
// is up, since onLinkUp does that otherwise.
void PARAMETERDlg::onFileRead() {
    const auto path = ui::chooseOpenFile(this, parameterFileFilter(), QStringLiteral("*.mon"));
    if (!path) return;
    if (loadParamFile(localPath(*path), paramModel, *this) != ParamFileResult::Ok) {
        showMessage(ParamMessage{res::kStrDataFileOpenFailed});
        return;
    }
    if (linkConnected.load() == 1) {
        enableButton(ParamButton::Write, true);
        enableButton(ParamButton::Initialize, true);
    }
}

// The suggested name is built from the model's name and the local time; localtime_r fills a local
// std::tm instead of sharing static storage.
void PARAMETERDlg::onFileSave() {
    const std::time_t now = std::time(nullptr);
    std::tm localTime{};
    localtime_r(&now, &localTime);
    const std::string name = defaultParamFileName(modelFacts(paramModel).modelName, localTime);
    const auto path = ui::chooseSaveFile(this, parameterFileFilter(), QString::fromStdString(name));
    if (!path) return;
    if (saveParamFile(localPath(*path), paramModel) != ParamFileResult::Ok) {
        showMessage(ParamMessage{res::kStrDataFileOpenFailed});
    }
}

// The driver transactions use activeModel, while the file buttons use paramModel.
void PARAMETERDlg::onMainRead() { readAllParams(*this, activeModel); }
void PARAMETERDlg::onMainWrite() { writeAllParams(*this, activeModel); }
void PARAMETERDlg::onMainInitialize() { initializeParams(*this, activeModel); }

// A caption that rangeCaption has no text for also keeps its current text.
void PARAMETERDlg::setRangeCaptions(ModelKind model) {
    for (const ctl::RangeCaption& range : ctl::kRangeCaptions) {
        // A caption that is hidden on this model keeps its text.
        if (!addressConfigurable(model, range.address)) continue;
        if (const std::optional<std::string> caption = rangeCaption(model, range.address)) {
            setLabelText(range.controlId, QString::fromStdString(*caption));
        }
    }
}

// Fixed slots stay disabled. Among the other shown addresses, only 39 depends on the model, so
// `modelFor39` decides just that box.
void PARAMETERDlg::enableEditBoxes(ModelKind modelFor39) {
    for (int slot = 0; slot < kPageSlotCount; ++slot) {
        if (isFixedSlot(slot)) continue;
        enableControl(editIdOfSlot(slot), addressConfigurable(modelFor39, slotAddress(slot)));
    }
}

// Either source is enough: paramsRead from a driver Read, fileLoaded from a file Read.
bool PARAMETERDlg::holdsValues() const { return paramsRead == 1 || fileLoaded == 1; }

QString PARAMETERDlg::parameterFileFilter() const {
    // The text names its pattern in brackets, "(*.mon)", which is what the dialogs list.
    return ui::ResourceSource::current().string(res::kStrParamFileFilter);
}

}  // namespace kovra
