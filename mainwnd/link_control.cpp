// Opening and closing the link: the connect and disconnect sequences of the Connect button and
// the teardown when the window closes. Their order is what the driver relies on: the first frame
// is stored before the send thread starts; at the end the driver gets frames without control
// bits, then the end-of-link frame, then nothing.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "link/driver_telemetry.h"
#include "link/message_service.h"
#include "link/port_list.h"
#include "link/serial_link.h"
#include "mainwnd/kovra_dlg.h"
#include "mainwnd/window_state.h"
#include "pages/ctrl_dlg.h"
#include "pages/status_dlg.h"
#include "params/param_reply_parser.h"
#include "params/parameter_dlg.h"
#include "resources/en/resource_ids.h"
#include "shell/app_profile.h"
#include "shell/language.h"
#include "ui/busy_wait.h"
#include "ui/resource_source.h"
#include "waveform/pulse_dlg.h"
#include "waveform/waveform_capture.h"

namespace kovra {

namespace {

// The detail beside message 197: why the port would not open, in the interface language.
QString openFailureText(const OpenResult& opened, const std::string& port) {
    const OpenFailureMessage why = openFailureMessage(opened, portPathFor(port), LanguageIndex);
    QString text = ui::ResourceSource::current().string(why.stringId);
    for (const std::string& argument : why.arguments) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"));
        if (at < 0) break;
        text.replace(at, 2, QString::fromStdString(argument));
    }
    return text;
}

}  // namespace

WorkerContext CKovraDlg::workerContext() {
    WorkerContext context;
    context.retrieveLog = &retrieveLog_;
    context.log = &commLog_;
    context.messages = &messageService_;
    context.paramReplyParser = parseParamReply;
    context.captureStep = [] { captureStep(waveformCapture, driverTelemetry); };
    return context;
}

LinkHooks CKovraDlg::linkHooks() {
    LinkHooks hooks;
    hooks.storeFirstFrame = [this] { ctrlPage_->ApplyMotionCommand(); };
    hooks.beforeReceiver = [this] { preparePagesForLink(); };
    hooks.storeReleasedFrame = [this] { ctrlPage_->ReleaseToggles(); };
    return hooks;
}

void CKovraDlg::onConnectClicked() {
    const ui::BusyWait busy(this);
    readControls();
    if (connected_ == 1) {
        connectLink();
    } else {
        disconnectLink();
    }
}

void CKovraDlg::connectLink() {
    activeModel = combo(ctl::kComboModel)->currentIndex();
    const std::string portName =
        portNameOfEntry(combo(ctl::kComboPort)->currentText().toStdString());
    const ExtraPort* extra = findExtraPort(portName, options_.extraPorts);
    if (extra && extra->beforeConnect) extra->beforeConnect(activeModel);
    const std::string port = portToOpen(portName, options_.extraPorts);
    const OpenResult opened = link_.open(port);
    if (opened.link != nullptr) return;

    connected_ = 0;
    setConnectCaption(res::kStrConnect);
    ui::messageBox(ui::ResourceSource::current().string(res::kStrConnectFailed),
                   ui::MessageButtons::Ok, this, openFailureText(opened, port));
    control<QPushButton>(ctl::kButtonConnect)->setChecked(false);
    enableSettingCombos(true);
    showOfflinePage();
}

// While the send thread has its head start, before the receive thread starts.
void CKovraDlg::preparePagesForLink() {
    ctrlPage_->PrepareForLink();
    showPage(control<QTabWidget>(ctl::kTabPages)->currentIndex());

    const int positionLabel = modelFacts(activeModel).position == PositionSensor::Encoder
                                  ? res::kStrEncoderPosition
                                  : res::kStrHallsensorPosition;
    const QString positionText = ui::ResourceSource::current().string(positionLabel);
    statusPage_->control<QLabel>(ctl::kLabelPositionRow)->setText(positionText);
    ctrlPage_->control<QLabel>(ctl::kLabelPositionRow)->setText(positionText);

    setConnectCaption(res::kStrDisconnect);
    paramPage_->onLinkUp();
    enableSettingCombos(false);
    pulsePage_->linkOpened();
}

void CKovraDlg::disconnectLink() {
    link_.close([this] {
        pulsePage_->linkClosed();
        // Every connection's log ends with it, whether or not the user unchecked the box.
        retrieveLogCheck_ = 0;
        writeControls();
        onRetrieveLogClicked();
    });
    enableSettingCombos(true);
    showOfflinePage();
    paramPage_->onLinkDown();
    setConnectCaption(res::kStrConnect);
}

// Runs once, when the window closes (or, for a window that never ran, when it goes). The log
// stays open until the program ends.
void CKovraDlg::teardown() {
    if (tornDown_ || !isCreated()) return;
    tornDown_ = true;
    link_.close();
    collectPageValues();
}

void CKovraDlg::done(int result) {
    teardown();
    ui::TemplateDialog::done(result);
}

// A write failure has ended both threads. Once the user has read message 123 the link closes as
// Disconnect closes it, so that no page goes on showing a driver that nobody drives any more.
void CKovraDlg::afterWorkerMessage(int stringId) {
    if (stringId == res::kStrCommandSendError && !tornDown_) releaseConnectButton();
}

// The disconnect sequence on the user's behalf, while the link is still up.
void CKovraDlg::releaseConnectButton() {
    auto* connectButton = control<QPushButton>(ctl::kButtonConnect);
    if (!connectButton->isChecked()) return;
    connectButton->setChecked(false);
    onConnectClicked();
}

void CKovraDlg::collectPageValues() {
    profile_.speedText1 = ctrlPage_->speedText1();
    profile_.speedText2 = ctrlPage_->speedText2();
    const PulseSettings pulse = pulsePage_->settings();
    profile_.channelSources = pulse.channelSource;
    profile_.scaleTexts = pulse.scaleTexts;
    profile_.timeScaleText = pulse.timeScaleText;
    profile_.triggerChannel = pulse.triggerChannel;
    profile_.triggerLevel = pulse.triggerLevel;
    profile_.singleShot = pulse.singleShot;
    profile_.exportFolder = pulse.exportFolder;
}

void CKovraDlg::setConnectCaption(int stringId) {
    control<QPushButton>(ctl::kButtonConnect)
        ->setText(ui::ResourceSource::current().string(stringId));
}

// The port list is enabled only while it has ports.
void CKovraDlg::enableSettingCombos(bool enabled) {
    combo(ctl::kComboPort)->setEnabled(enabled && portCount_ > 0);
    combo(ctl::kComboModel)->setEnabled(enabled);
    combo(ctl::kComboLanguage)->setEnabled(enabled);
}

}  // namespace kovra
