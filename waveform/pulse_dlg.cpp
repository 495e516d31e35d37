#include "waveform/pulse_dlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QWheelEvent>
#include <cmath>
#include <memory>
#include <mutex>
#include <span>

#include "link/link_flags.h"
#include "link/motion_command.h"
#include "link/number_text.h"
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
#include "waveform/cursor_readout.h"
#include "waveform/export_paths.h"
#include "waveform/plot_caption.h"
#include "waveform/plot_painter.h"
#include "waveform/scale_table.h"
#include "waveform/signal_table.h"
#include "waveform/time_axis.h"
#include "waveform/time_strip.h"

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

// A wheel notch; touchpads send fractions of it.
constexpr int kWheelNotch = 120;
// Shift moves the cursor this many samples a key press; Page Up and Down pan a quarter screen.
constexpr int32_t kFastCursorStep = 10;
constexpr int32_t kPanFractionOfRange = 4;

// The time-scale text that sets `samplesPerScreen`, or none when no entry does.
QString timeScaleTextOf(int32_t samplesPerScreen) {
    for (size_t i = 0; i < kSamplesPerScreen.size(); ++i) {
        if (kSamplesPerScreen[i] == samplesPerScreen)
            return QString::fromLatin1(kTimeScaleTexts[i]);
    }
    return {};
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
    // The graph is worked with the mouse and, once it has the focus, with the keys alone.
    graphArea_->setMouseTracking(true);
    graphArea_->setFocusPolicy(Qt::StrongFocus);
    graphArea_->setAccessibleDescription(ui::ResourceSource::current().string(res::kStrGraphKeys));
    graphArea_->installEventFilter(this);
    timeStrip_ = control<QLabel>(ctl::kTimeStrip);
    measured_ = control<QLabel>(ctl::kLabelMeasuredTimeScale);
    readout_ = control<QLabel>(ctl::kLabelCursorReadout);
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
        paintPlot(painter, size, *shown_, plotSetup(), triggerX_);
    }
    graphArea_->setPixmap(QPixmap::fromImage(picture));
    picture_ = std::move(picture);
    showTimeAndReadout();
}

ReadoutTexts PULSEDlg::readoutTexts() {
    const ui::ResourceSource& texts = ui::ResourceSource::current();
    return {texts.string(res::kStrPlotChannelPrefix).toStdString(), [source = &texts](uint32_t id) {
                return source->string(static_cast<int>(id)).toStdString();
            }};
}

PlotSetup PULSEDlg::plotSetup() const {
    PlotSetup setup;
    setup.channels = shownDisplays();
    setup.model = shownModel();
    setup.channelPrefix = ui::ResourceSource::current().string(res::kStrPlotChannelPrefix);
    setup.view = view_;
    setup.savedCapture = loaded_ != nullptr;
    return setup;
}

PlotGeometry PULSEDlg::shownGeometry() const {
    const QSize size = graphArea_->contentsRect().size();
    return plotGeometry(size.width(), size.height(), view_.range(shown_->samplesPerScreen));
}

// The texts change only when a new sample or a cursor moves them: set them only then, so the
// labels do not lay themselves out 33 times a second.
void PULSEDlg::showTimeAndReadout() {
    const TimeMarks marks = timeMarks(*shown_, shownGeometry());
    // The strip's times stand under fixed grid lines: its text and size say all it shows.
    const QString stripText = timeStripText(marks);
    const QSize stripSize = timeStrip_ != nullptr ? timeStrip_->contentsRect().size() : QSize();
    if (!stripSize.isEmpty() &&
        (stripText != timeStrip_->accessibleName() || stripSize != timeStrip_->pixmap().size())) {
        QImage strip(stripSize, QImage::Format_RGB32);
        QPainter painter(&strip);
        paintTimeStrip(painter, strip.size(), marks);
        painter.end();
        timeStrip_->setPixmap(QPixmap::fromImage(strip));
        timeStrip_->setAccessibleName(stripText);
    }
    if (measured_ != nullptr) {
        const QString measured = measuredText(*shown_);
        if (measured_->text() != measured) measured_->setText(measured);
    }
    if (readout_ != nullptr) {
        const ReadoutTexts names = readoutTexts();
        // The line shows the names while they fit, then the short form, and the whole named
        // read-out stays at hand as the tooltip and for assistive technology.
        const QString named =
            QString::fromStdString(cursorReadout(*shown_, shownModel(), view_, names));
        const QFontMetrics metrics(readout_->font());
        const int width = readout_->contentsRect().width();
        QString readout = named;
        if (metrics.horizontalAdvance(named) > width) {
            readout = metrics.elidedText(
                QString::fromStdString(shortCursorReadout(*shown_, shownModel(), view_, names)),
                Qt::ElideRight, width);
        }
        if (readout_->text() != readout) readout_->setText(readout);
        if (readout_->accessibleName() != named) {
            readout_->setAccessibleName(named);
            readout_->setToolTip(named);
        }
    }
}

// "= 200 ms/div measured" over the range on screen; empty until two samples are in.
QString PULSEDlg::measuredText(const DisplayWindow& window) const {
    const std::optional<double> perDivision =
        msPerDivision(window, view_.range(window.samplesPerScreen));
    if (!perDivision) return {};
    const int decimals = *perDivision >= 10.0 ? 0 : 1;
    return ui::ResourceSource::current().format(res::kStrMeasuredTimeScale,
                                                fixedText(*perDivision, decimals).c_str());
}

// A running capture keeps its written view until its next Start; a held or opened one zooms.
bool PULSEDlg::zoomable() const {
    return (loaded_ || waveformCapture.captureRunning == 0) && !dataSpan(*shown_).empty();
}

void PULSEDlg::zoomAt(double sample, int notches) {
    if (!zoomable()) return;
    view_.zoom(shown_->samplesPerScreen, shown_->count, sample, notches);
}

bool PULSEDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched != graphArea_) return ui::TabPage::eventFilter(watched, event);
    // Keys reach the graph through preTranslateKey. A mouse that moves within one sample's column
    // changes nothing on the picture: no redraw.
    const PlotView before = view_;
    const bool acted = graphMouseEvent(event);
    if (acted && view_ != before) renderPlot();
    return acted;
}

bool PULSEDlg::graphMouseEvent(QEvent* event) {
    const int32_t n = shown_->samplesPerScreen;
    const DataSpan data = dataSpan(*shown_);
    switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            const double x = mouse->position().x();
            if (drag_ && (mouse->buttons() & Qt::LeftButton) != 0 && zoomable()) {
                const int distance = static_cast<int>(std::lround(drag_->x - x));
                if (drag_->moved || std::abs(distance) >= QApplication::startDragDistance()) {
                    drag_->moved = true;
                    const PlotGeometry g = shownGeometry();
                    const auto target =
                        drag_->first + static_cast<int32_t>(std::lround(distance / g.s));
                    view_.pan(n, shown_->count, target - view_.range(n).first);
                }
            }
            view_.hoverAt(sampleAtColumn(shownGeometry(), x), data);
            return true;
        }
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            graphArea_->setFocus(Qt::MouseFocusReason);
            drag_ = Drag{static_cast<int>(mouse->position().x()), view_.range(n).first, false};
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !drag_) return false;
            if (!drag_->moved) {
                view_.hoverAt(sampleAtColumn(shownGeometry(), mouse->position().x()), data);
                view_.place();
            }
            drag_.reset();
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            // The release that follows places no cursor.
            view_.showWritten();
            drag_ = Drag{0, 0, true};
            return true;
        }
        case QEvent::Wheel: {
            const auto* wheel = static_cast<const QWheelEvent*>(event);
            if (!zoomable()) return false;
            wheelRemainder_ += wheel->angleDelta().y();
            const int notches = wheelRemainder_ / kWheelNotch;
            wheelRemainder_ %= kWheelNotch;
            const PlotGeometry g = shownGeometry();
            zoomAt(g.first + wheel->position().x() / static_cast<double>(g.s), notches);
            return true;
        }
        case QEvent::Leave:
            view_.hover.reset();
            return true;
        default:
            return false;
    }
}

bool PULSEDlg::graphKey(const QKeyEvent& event) {
    const int32_t n = shown_->samplesPerScreen;
    const DataSpan data = dataSpan(*shown_);
    const int32_t step = (event.modifiers() & Qt::ShiftModifier) != 0 ? kFastCursorStep : 1;
    const SampleRange range = view_.range(n);
    switch (event.key()) {
        case Qt::Key_Left:
            view_.moveHover(-step, n, data);
            return true;
        case Qt::Key_Right:
            view_.moveHover(step, n, data);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            view_.place();
            return true;
        case Qt::Key_Escape:
            view_.clearCursors();
            return true;
        case Qt::Key_Home:
            view_.showWritten();
            return true;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
        case Qt::Key_Minus: {
            const double at = view_.hover ? *view_.hover : range.first + range.steps / 2.0;
            zoomAt(at, event.key() == Qt::Key_Minus ? -1 : 1);
            return true;
        }
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (zoomable()) {
                const int32_t by = std::max(range.steps / kPanFractionOfRange, 1);
                view_.pan(n, shown_->count, event.key() == Qt::Key_PageUp ? -by : by);
            }
            return true;
        default:
            return false;
    }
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

// The graph with the focus takes its own keys first (Enter places a cursor, Escape clears them).
// Otherwise Enter must not press Start or Stop, and Escape goes to the focused control and no
// further: it must not close the program from here.
ui::KeyRoute PULSEDlg::preTranslateKey(const QKeyEvent& event) {
    const PlotView before = view_;
    if (graphArea_ != nullptr && graphArea_->hasFocus() && graphKey(event)) {
        if (view_ != before) renderPlot();
        return ui::KeyRoute::Swallow;
    }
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
    view_.showWritten();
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
    const auto window = std::make_unique<DisplayWindow>(*shown_);
    // A saved picture shows the placed cursors, not the one that happened to follow the mouse.
    PlotSetup setup = plotSetup();
    setup.view.hover.reset();
    const QSize size = picture_.size();
    const ui::ResourceSource& texts = ui::ResourceSource::current();
    QMenu menu(this);
    QAction* saveImageAction = menu.addAction(texts.string(res::kStrSaveImage));
    saveImageAction->setEnabled(!size.isEmpty());
    QAction* exportCsvAction = menu.addAction(texts.string(res::kStrExportCsv));
    QAction* openAction = menu.addAction(texts.string(res::kStrOpenCapture));
    QAction* clearCursorsAction = menu.addAction(texts.string(res::kStrClearCursors));
    clearCursorsAction->setEnabled(view_.a.has_value() || view_.b.has_value());
    QAction* chosen = menu.exec(graphArea_->mapToGlobal(position));
    if (chosen == saveImageAction) saveImage(*window, setup, size);
    if (chosen == exportCsvAction) exportCsv(*window);
    if (chosen == openAction) openCapture();
    if (chosen == clearCursorsAction) {
        view_.clearCursors();
        renderPlot();
    }
}

// An export may land on an earlier one of the same name: the dialog asks before replacing it.
std::optional<QString> PULSEDlg::chooseExportPath(int filterId, const QString& extension) {
    const ui::ResourceSource& texts = ui::ResourceSource::current();
    const std::optional<QString> path = ui::chooseSaveFile(
        this, texts.string(filterId),
        exportStartPath(exportFolder_, shownModel(), QDateTime::currentDateTime(), extension),
        ui::ReplaceExisting::AfterAsking);
    if (path) exportFolder_ = folderOf(*path);
    return path;
}

// The file carries a caption under the picture, so it says on its own what it shows.
void PULSEDlg::saveImage(const DisplayWindow& window, const PlotSetup& setup, const QSize& size) {
    if (refuseEmptyExport(window)) return;
    const std::optional<QString> path =
        chooseExportPath(res::kStrImageFileFilter, QStringLiteral("png"));
    if (!path) return;
    QImage picture(size, QImage::Format_RGB32);
    {
        float triggerX = triggerX_;  // the screen's marker keeps its own track
        QPainter painter(&picture);
        paintPlot(painter, size, window, setup, triggerX);
    }
    const ui::ResourceSource& texts = ui::ResourceSource::current();
    CaptionFacts facts;
    facts.timeScale = timeScaleTextOf(window.samplesPerScreen);
    facts.measured = measuredText(window);
    // A file keeps which sample triggered, not how: the page's setting is not its.
    if (!loaded_) {
        facts.trigger = texts.format(
            res::kStrCaptionTrigger,
            qUtf8Printable((triggerChannelText_ + QLatin1Char(' ') + triggerLevelText_).trimmed()));
    }
    facts.model = texts.string(modelFacts(shownModel()).nameId);
    // A file keeps its samples' times from the first one only, not the day it was taken.
    facts.taken = loaded_ ? QDateTime() : windowTakenAt(window);
    facts.marks = timeMarks(window, plotGeometry(size.width(), size.height(), setup.range(window)));
    for (const std::string& part :
         cursorReadoutParts(window, setup.model, setup.view, readoutTexts())) {
        facts.readout.push_back(QString::fromStdString(part));
    }
    const QImage captioned = captionedPicture(picture, window, setup, facts);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const FileWriteResult written =
        captioned.save(&buffer, "PNG")
            ? replaceFileContents(path->toStdString(), std::string_view(bytes.data(), bytes.size()))
            : FileWriteResult::CannotWrite;
    reportSaveFailure(written, *path);
}

// A window without data would make a file of headings alone, or a picture of an empty grid.
bool PULSEDlg::refuseEmptyExport(const DisplayWindow& window) {
    if (!dataSpan(window).empty()) return false;
    ui::messageBox(ui::ResourceSource::current().string(res::kStrNothingCaptured),
                   ui::MessageButtons::Ok, this);
    return true;
}

void PULSEDlg::exportCsv(const DisplayWindow& window) {
    if (refuseEmptyExport(window)) return;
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
    // Cursors name samples of the capture they were placed on.
    view_.clearCursors();
    view_.showWritten();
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
