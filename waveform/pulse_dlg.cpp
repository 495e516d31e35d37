#include "waveform/pulse_dlg.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <memory>
#include <mutex>
#include <span>

#include "link/link_flags.h"
#include "link/motion_command.h"
#include "mainwnd/page_refresh_timers.h"
#include "mainwnd/window_state.h"
#include "resources/en/resource_ids.h"
#include "ui/combo_box.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "ui/page_timers.h"
#include "ui/resource_source.h"
#include "waveform/capture_csv.h"
#include "waveform/capture_freeze.h"
#include "waveform/capture_state_text.h"
#include "waveform/export_paths.h"
#include "waveform/plot_painter.h"
#include "waveform/scale_table.h"
#include "waveform/signal_table.h"

namespace kovra {

namespace {

constexpr std::array<int, kCaptureChannels> kSourceIds{ctl::kComboSource1, ctl::kComboSource2,
                                                       ctl::kComboSource3, ctl::kComboSource4};
constexpr std::array<int, kCaptureChannels> kScaleIds{ctl::kComboScale1, ctl::kComboScale2,
                                                      ctl::kComboScale3, ctl::kComboScale4};

// The source lists start with the channel switched off; signal i is entry i + 1.
const QString kChannelOffText = QStringLiteral("---");

constexpr std::array<int, kCaptureChannels> kTriggerChannelNames{
    res::kStrTriggerCh1, res::kStrTriggerCh2, res::kStrTriggerCh3, res::kStrTriggerCh4};
constexpr std::array<int, kTriggerLevelCount> kTriggerLevelNames{
    res::kStrTriggerRisingEdge, res::kStrTriggerFallingEdge, res::kStrTriggerHighLevel,
    res::kStrTriggerLowLevel};

bool isSignal(int32_t source) { return source >= 0 && source < kSignalCount; }

// The kind of a channel's signal, or -1 while the channel is off.
int32_t kindOfSource(int32_t source) {
    return isSignal(source) ? static_cast<int32_t>(signalDef(activeModel, source).kind) : -1;
}

void fillSourceList(QComboBox* combo, ModelKind model) {
    combo->clear();
    combo->addItem(kChannelOffText);
    for (int i = 0; i < kSignalCount; ++i) {
        combo->addItem(ui::ResourceSource::current().string(signalDef(model, i).nameId));
    }
}

void addStrings(QComboBox* combo, std::span<const int> stringIds) {
    for (int id : stringIds) combo->addItem(ui::ResourceSource::current().string(id));
}

// A stored text selects only the entry that equals it exactly.
void selectExactText(QComboBox* combo, const QString& text) {
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// The English signal names the exported files are headed with, in either language.
std::string englishText(uint32_t stringId) {
    return ui::ResourceSource::current().englishString(static_cast<int>(stringId)).toStdString();
}

PlotSetup plotSetup(const ChannelDisplays& display, ModelKind model) {
    PlotSetup setup;
    setup.channels = display;
    setup.model = model;
    setup.channelPrefix = ui::ResourceSource::current().string(res::kStrPlotChannelPrefix);
    return setup;
}

}  // namespace

PULSEDlg::PULSEDlg(QWidget* parent, const PulseSettings& stored, int32_t restoreSources)
    : ui::TabPage(res::kDlgPulseMonitor, parent) {
    if (!isCreated()) return;
    WaveformCapture& capture = waveformCapture;
    pageInitialising_ = 1;
    setWindowIcon(ui::ResourceSource::current().icon(res::kIconApp));

    // Sources: "---" and the start-up model's names; a stored source out of range is off.
    const bool wideSpeedRange = modelFacts(startupModel).wideSpeedScales;
    for (int c = 0; c < kCaptureChannels; ++c) {
        const int32_t storedSource = stored.channelSource[static_cast<size_t>(c)];
        const int32_t restored = restoreSources != 0 && isSignal(storedSource) ? storedSource : -1;
        capture.channelSource[static_cast<size_t>(c)] = restored;
        fillSourceList(sourceCombo(c), startupModel);
        ui::comboSelect(sourceCombo(c), restored + 1);
    }
    // Scales: the restored source's list, at the entry whose text was stored.
    for (int c = 0; c < kCaptureChannels; ++c) {
        fillScaleList(c, kindOfSource(capture.channelSource[static_cast<size_t>(c)]),
                      wideSpeedRange);
        selectExactText(scaleCombo(c), stored.scaleTexts[static_cast<size_t>(c)]);
    }

    QComboBox* timeScale = combo(ctl::kComboTimeScale);
    for (const char* text : kTimeScaleTexts) timeScale->addItem(QString::fromLatin1(text));
    selectExactText(timeScale, stored.timeScaleText);

    // Trigger: a stored channel out of range is none, a stored level out of range selects none.
    const int32_t triggerChannel =
        stored.triggerChannel >= 0 && stored.triggerChannel <= kCaptureChannels
            ? stored.triggerChannel
            : 0;
    const int32_t triggerLevel =
        stored.triggerLevel >= 0 && stored.triggerLevel < kTriggerLevelCount ? stored.triggerLevel
                                                                             : -1;
    capture.triggerChannel = triggerChannel;
    capture.triggerLevel = triggerLevel;
    QComboBox* channelCombo = combo(ctl::kComboTriggerChannel);
    channelCombo->addItem(kChannelOffText);
    addStrings(channelCombo, kTriggerChannelNames);
    ui::comboSelect(channelCombo, triggerChannel);
    if (triggerChannel > 0) {
        addStrings(combo(ctl::kComboTriggerLevel), kTriggerLevelNames);
        ui::comboSelect(combo(ctl::kComboTriggerLevel), triggerLevel);
        setTriggerLevel(capture, triggerLevel);
    }

    // Every handler takes its values from the selections above, without refilling a list.
    for (int c = 0; c < kCaptureChannels; ++c) onSourceChanged(c);
    for (int c = 0; c < kCaptureChannels; ++c) onScaleChanged(c);
    onTimeScaleChanged();
    onTriggerChannelChanged();

    exportFolder_ = stored.exportFolder;
    control<QCheckBox>(ctl::kCheckSingle)->setChecked(stored.singleShot != 0);
    capture.singleShot = stored.singleShot != 0 ? 1 : 0;

    pullTexts();
    pageInitialising_ = 0;
    graphArea_ = control<QLabel>(ctl::kGraphArea);
    graphArea_->setContextMenuPolicy(Qt::CustomContextMenu);
    stateLabel_ = control<QLabel>(ctl::kLabelCaptureState);
    showCaptureState();
    connectHandlers();
}

void PULSEDlg::connectHandlers() {
    // The texts are copied after each handler: a source change refills its scale list, and the
    // profile must keep the scale text the user now sees, not the one of the previous source.
    for (int c = 0; c < kCaptureChannels; ++c) {
        connect(sourceCombo(c), &QComboBox::activated, this, [this, c] {
            onSourceChanged(c);
            pullTexts();
        });
        connect(scaleCombo(c), &QComboBox::activated, this, [this, c] {
            onScaleChanged(c);
            pullTexts();
        });
    }
    const auto handle = [this](int controlId, void (PULSEDlg::*handler)()) {
        connect(combo(controlId), &QComboBox::activated, this, [this, handler] {
            (this->*handler)();
            pullTexts();
        });
    };
    handle(ctl::kComboTriggerChannel, &PULSEDlg::onTriggerChannelChanged);
    handle(ctl::kComboTriggerLevel, &PULSEDlg::onTriggerLevelChanged);
    handle(ctl::kComboTimeScale, &PULSEDlg::onTimeScaleChanged);
    connect(control<QAbstractButton>(ctl::kButtonStart), &QAbstractButton::clicked, this,
            &PULSEDlg::onStart);
    connect(control<QAbstractButton>(ctl::kButtonStop), &QAbstractButton::clicked, this,
            &PULSEDlg::onStop);
    connect(control<QCheckBox>(ctl::kCheckSingle), &QCheckBox::toggled, this,
            [](bool on) { waveformCapture.singleShot = on ? 1 : 0; });
    connect(graphArea_, &QWidget::customContextMenuRequested, this, &PULSEDlg::showGraphMenu);
}

void PULSEDlg::ShowPage(bool show) {
    if (show) {
        startPageTimer(kPulseMonitorTimer);
    } else {
        stopPageTimer(kPulseMonitorTimer.id);
    }
    setVisible(show);
}

void PULSEDlg::onPageTimer(int timerId) {
    if (timerId != kPulseMonitorTimer.id) return;
    // The step has already stopped a single shot at its full window; the page follows as Stop.
    if (capturing_ != 0 && singleShotHeld(waveformCapture)) onStop();
    renderPlot();
    showCaptureState();
}

// Set only on a change, so assistive technology announces each new state once.
void PULSEDlg::showCaptureState() {
    QString text;
    if (loaded_) {
        QStringList names;
        for (const int32_t source : loaded_->window.channelSource) {
            if (!isSignal(source)) continue;
            names << ui::ResourceSource::current().string(
                static_cast<int>(signalDef(loaded_->model, source).nameId));
        }
        text = shownFileText(loadedName_, names);
    } else {
        text = captureStateText(captureStatus(waveformCapture));
    }
    if (text == stateLabel_->text()) return;
    stateLabel_->setText(text);
    stateLabel_->setAccessibleName(text);
}

void PULSEDlg::refillSourceLists() {
    for (int c = 0; c < kCaptureChannels; ++c) {
        fillSourceList(sourceCombo(c), activeModel);
        ui::comboSelect(sourceCombo(c), waveformCapture.channelSource[static_cast<size_t>(c)] + 1);
    }
}

void PULSEDlg::refreshSpeedScales() {
    for (int c = 0; c < kCaptureChannels; ++c) {
        const int32_t source = waveformCapture.channelSource[static_cast<size_t>(c)];
        if (kindOfSource(source) != static_cast<int32_t>(SignalKind::Speed)) continue;
        fillScaleList(c, static_cast<int32_t>(SignalKind::Speed), false);
        ui::comboSelect(scaleCombo(c), lastScaleSelection_[static_cast<size_t>(c)]);
        onScaleChanged(c);
    }
    pullTexts();
}

void PULSEDlg::linkOpened() {
    refillSourceLists();
    enableSourceAndTrigger(true);
    onStop();
}

void PULSEDlg::linkClosed() {
    capturing_ = 0;
    resetForLinkClosed(waveformCapture);
    enableSourceAndTrigger(false);
}

void PULSEDlg::enableSourceAndTrigger(bool enabled) {
    for (int c = 0; c < kCaptureChannels; ++c) sourceCombo(c)->setEnabled(enabled);
    combo(ctl::kComboTriggerChannel)->setEnabled(enabled);
    combo(ctl::kComboTriggerLevel)->setEnabled(enabled && waveformCapture.triggerChannel > 0);
    control<QCheckBox>(ctl::kCheckSingle)->setEnabled(enabled);
}

// The painting holds motionFrameLock from start to end, so the send thread's copy of the frame
// waits while a picture is drawn (bench/plot_bench measures what that costs the send cycle).
// The picture's memory and its hand-over to the label need no lock and stay outside.
void PULSEDlg::renderPlot() {
    if (graphArea_ == nullptr) return;
    const QSize size = graphArea_->contentsRect().size();
    if (size.isEmpty()) {
        picture_ = QImage();
        graphArea_->setPixmap(QPixmap());
        return;
    }
    QImage picture(size, QImage::Format_RGB32);
    {
        std::lock_guard lock(motionFrameLock);
        if (!loaded_) *shown_ = displayWindow(waveformCapture);
        QPainter painter(&picture);
        paintPlot(painter, size, *shown_, plotSetup(shownDisplays(), shownModel()), triggerX_);
    }
    graphArea_->setPixmap(QPixmap::fromImage(picture));
    picture_ = std::move(picture);
}

PulseSettings PULSEDlg::settings() const {
    PulseSettings now;
    for (size_t c = 0; c < kCaptureChannels; ++c) {
        now.channelSource[c] = waveformCapture.channelSource[c];
        now.scaleTexts[c] = scaleTexts_[c];
    }
    now.timeScaleText = timeScaleText_;
    now.triggerChannel = waveformCapture.triggerChannel;
    now.triggerLevel = waveformCapture.triggerLevel;
    now.singleShot = control<QCheckBox>(ctl::kCheckSingle)->isChecked() ? 1 : 0;
    now.exportFolder = exportFolder_;
    return now;
}

ChannelDisplays PULSEDlg::shownDisplays() const {
    if (!loaded_) return display_;
    ChannelDisplays shown = display_;
    for (size_t c = 0; c < kCaptureChannels; ++c) {
        const int32_t source = loaded_->window.channelSource[c];
        shown[c].channelKind =
            isSignal(source) ? static_cast<int32_t>(signalDef(loaded_->model, source).kind) : -1;
        shown[c].scaleIndex = std::max(shown[c].scaleIndex, 0);
    }
    return shown;
}

ModelKind PULSEDlg::shownModel() const { return loaded_ ? loaded_->model : activeModel; }

// Enter must not press Start or Stop. Escape goes to the focused control and no further: none
// of the page's controls acts on it, and it must not close the program from here.
ui::KeyRoute PULSEDlg::preTranslateKey(const QKeyEvent& event) {
    if (ui::isEnterKey(event) || event.key() == Qt::Key_Escape) return ui::KeyRoute::Swallow;
    return ui::KeyRoute::Default;
}

QComboBox* PULSEDlg::combo(int controlId) const { return control<QComboBox>(controlId); }

QComboBox* PULSEDlg::sourceCombo(int channel) const {
    return combo(kSourceIds[static_cast<size_t>(channel)]);
}

QComboBox* PULSEDlg::scaleCombo(int channel) const {
    return combo(kScaleIds[static_cast<size_t>(channel)]);
}

void PULSEDlg::pullTexts() {
    for (size_t c = 0; c < kCaptureChannels; ++c) {
        sourceTexts_[c] = sourceCombo(static_cast<int>(c))->currentText();
        scaleTexts_[c] = scaleCombo(static_cast<int>(c))->currentText();
    }
    timeScaleText_ = combo(ctl::kComboTimeScale)->currentText();
    triggerChannelText_ = combo(ctl::kComboTriggerChannel)->currentText();
    triggerLevelText_ = combo(ctl::kComboTriggerLevel)->currentText();
}

// A kind without a scale list leaves the combo box empty and disabled; returns whether it has
// one.
bool PULSEDlg::fillScaleList(int channel, int32_t kind, bool wideSpeedRange) {
    QComboBox* scale = scaleCombo(channel);
    scale->clear();
    const auto signalKind = plottedKind(kind);
    const std::span<const ScaleEntry> list =
        signalKind ? scaleList(*signalKind, wideSpeedRange) : std::span<const ScaleEntry>();
    for (const ScaleEntry& entry : list) {
        scale->addItem(QString::fromLatin1(entry.text.data(), entry.text.size()));
    }
    scale->setEnabled(!list.empty());
    return !list.empty();
}

void PULSEDlg::onSourceChanged(int channel) {
    const auto c = static_cast<size_t>(channel);
    const int32_t source = std::max(sourceCombo(channel)->currentIndex(), 0) - 1;
    waveformCapture.channelSource[c] = source;
    display_[c].channelKind = kindOfSource(source);
    if (pageInitialising_ == 0) {
        // A new source brings its kind's list from the first entry; speeds get the standard
        // list here, whatever the start-up model.
        if (fillScaleList(channel, display_[c].channelKind, false)) {
            ui::comboSelect(scaleCombo(channel), 0);
            onScaleChanged(channel);
        }
    }
    // The picture of another signal means nothing for this one; switching a channel off keeps it.
    if (source != previousSource_[c] && source >= 0) clearWindow(waveformCapture);
    previousSource_[c] = source;
}

void PULSEDlg::onScaleChanged(int channel) {
    const auto c = static_cast<size_t>(channel);
    const int entry = scaleCombo(channel)->currentIndex();
    lastScaleSelection_[c] = entry >= 0 ? entry : 0;
    if (entry >= 0) display_[c].scaleIndex = entry;
}

void PULSEDlg::onTriggerChannelChanged() {
    const int32_t channel = std::max(combo(ctl::kComboTriggerChannel)->currentIndex(), 0);
    waveformCapture.triggerChannel = channel;
    setTriggerChannel(waveformCapture, channel);
    QComboBox* level = combo(ctl::kComboTriggerLevel);
    if (channel == 0) {
        level->clear();
        level->setEnabled(false);
    } else {
        level->setEnabled(true);
        if (pageInitialising_ == 0) {
            level->clear();
            addStrings(level, kTriggerLevelNames);
            ui::comboSelect(level, waveformCapture.triggerLevel);
        }
    }
    if (channel != previousTriggerChannel_) {
        clearWindowAndMarker(waveformCapture);
    }
    previousTriggerChannel_ = channel;
}

void PULSEDlg::onTriggerLevelChanged() {
    if (pageInitialising_ != 0) return;
    const int32_t level = combo(ctl::kComboTriggerLevel)->currentIndex();
    waveformCapture.triggerLevel = level;
    setTriggerLevel(waveformCapture, level);
}

// The new number of samples per screen shows from the next picture on.
void PULSEDlg::onTimeScaleChanged() {
    setTimeScale(waveformCapture, combo(ctl::kComboTimeScale)->currentIndex());
}

// The sources and the trigger stay as they are while a capture runs; scales and time scale may
// change.
void PULSEDlg::onStart() {
    if (linkConnected == 0) return;
    pullTexts();
    loaded_.reset();
    if (!startCapture(waveformCapture)) return;
    capturing_ = 1;
    enableSourceAndTrigger(false);
}

void PULSEDlg::onStop() {
    if (linkConnected == 0) return;
    capturing_ = 0;
    pullTexts();
    stopCapture(waveformCapture);
    enableSourceAndTrigger(true);
}

void PULSEDlg::showGraphMenu(const QPoint& position) {
    // What the user right-clicked on is what gets saved, whatever the capture does meanwhile.
    if (!loaded_) *shown_ = displayWindow(waveformCapture);
    const QImage shown = picture_;
    const auto window = std::make_unique<DisplayWindow>(*shown_);
    const ui::ResourceSource& texts = ui::ResourceSource::current();
    QMenu menu(this);
    QAction* saveImageAction = menu.addAction(texts.string(res::kStrSaveImage));
    saveImageAction->setEnabled(!shown.isNull());
    QAction* exportCsvAction = menu.addAction(texts.string(res::kStrExportCsv));
    QAction* openAction = menu.addAction(texts.string(res::kStrOpenCapture));
    QAction* chosen = menu.exec(graphArea_->mapToGlobal(position));
    if (chosen == saveImageAction) saveImage(shown);
    if (chosen == exportCsvAction) exportCsv(*window);
    if (chosen == openAction) openCapture();
}

std::optional<QString> PULSEDlg::chooseExportPath(int filterId, const QString& extension) {
    const ui::ResourceSource& texts = ui::ResourceSource::current();
    const std::optional<QString> path = ui::chooseSaveFile(
        this, texts.string(filterId),
        exportStartPath(exportFolder_, shownModel(), QDateTime::currentDateTime(), extension));
    if (path) exportFolder_ = folderOf(*path);
    return path;
}

void PULSEDlg::saveImage(const QImage& picture) {
    const std::optional<QString> path =
        chooseExportPath(res::kStrImageFileFilter, QStringLiteral("png"));
    if (!path) return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const FileWriteResult written =
        picture.save(&buffer, "PNG")
            ? replaceFileContents(path->toStdString(), std::string_view(bytes.data(), bytes.size()))
            : FileWriteResult::CannotWrite;
    reportSaveFailure(written, *path);
}

// A window without data would be a file of headings alone.
void PULSEDlg::exportCsv(const DisplayWindow& window) {
    if (dataSpan(window).empty()) {
        ui::messageBox(ui::ResourceSource::current().string(res::kStrNothingCaptured),
                       ui::MessageButtons::Ok, this);
        return;
    }
    const std::optional<QString> path =
        chooseExportPath(res::kStrCsvFileFilter, QStringLiteral("csv"));
    if (!path) return;
    reportSaveFailure(writeCaptureCsv(path->toStdString(), window, shownModel(), englishText),
                      *path);
}

// A file that is no saved capture is refused whole, and the picture stays as it was.
void PULSEDlg::openCapture() {
    const std::optional<QString> path = ui::chooseOpenFile(
        this, ui::ResourceSource::current().string(res::kStrCsvFileFilter), exportFolder_);
    if (!path) return;
    exportFolder_ = folderOf(*path);
    auto file = std::make_unique<CaptureFile>(readCaptureFile(path->toStdString(), englishText));
    if (file->fault != CaptureFileFault::None) {
        ui::messageBox(captureFileFaultText(file->fault, file->line), ui::MessageButtons::Ok, this,
                       *path);
        return;
    }
    loaded_ = std::move(file);
    loadedName_ = QFileInfo(*path).fileName();
    *shown_ = loaded_->window;
    renderPlot();
    showCaptureState();
}

void PULSEDlg::reportSaveFailure(FileWriteResult result, const QString& path) {
    if (result == FileWriteResult::Ok) return;
    const int text = result == FileWriteResult::CannotCreate ? res::kStrSaveCannotCreate
                                                             : res::kStrSaveCannotWrite;
    ui::messageBox(ui::ResourceSource::current().string(text), ui::MessageButtons::Ok, this, path);
}

}  // namespace kovra
