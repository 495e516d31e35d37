#include "waveform/pulse_dlg.h"

#include <QComboBox>
#include <QStringList>
#include <span>

#include "resources/en/resource_ids.h"
#include "ui/combo_box.h"
#include "ui/page_timers.h"
#include "ui/resource_source.h"
#include "ui/window_state.h"
#include "waveform/signal_table.h"

namespace kovra {

namespace {

constexpr std::array<int, kCaptureChannels> kSourceIds{ctl::kComboSource1, ctl::kComboSource2,
                                                     ctl::kComboSource3, ctl::kComboSource4};
constexpr std::array<int, kCaptureChannels> kScaleIds{ctl::kComboScale1, ctl::kComboScale2,
                                                    ctl::kComboScale3, ctl::kComboScale4};

// The source lists start with the channel switched off; signal i is entry i + 1.
const QString kChannelOff = QStringLiteral("---");

const QStringList kDrivePowerScales{"100", "50", "25", "12.5", "6.25"};
const QStringList kSpeedScales{"6000", "3000", "1500", "750", "375"};
// RX12 drives run faster; its wider list is offered only as the page is set up.
const QStringList kWideSpeedScales{"8000", "4000", "2000", "1000", "500"};
const QStringList kCurrentScales{"200", "100", "50", "25", "12.5"};
const QStringList kVoltageInputScales{"5", "2.5", "1.25"};
const QStringList kTimeScales{"30ms", "300ms", "600ms", "900ms", "1200ms"};

constexpr std::array<int, 4> kTriggerChannelNames{res::kStrTriggerCh1, res::kStrTriggerCh2,
                                                  res::kStrTriggerCh3, res::kStrTriggerCh4};
constexpr std::array<int, 4> kTriggerLevelNames{
    res::kStrTriggerRisingEdge, res::kStrTriggerFallingEdge, res::kStrTriggerHighLevel,
    res::kStrTriggerLowLevel};

// Bit and position signals have no scale; neither has a channel that is off.
const QStringList* scaleListFor(int signalIndex, bool wideSpeedRange) {
    if (signalIndex < 0 || signalIndex >= kSignalCount) return nullptr;
    switch (signalDef(activeModel, signalIndex).kind) {
        case SignalKind::DrivePowerVoltage:
            return &kDrivePowerScales;
        case SignalKind::Speed:
            return wideSpeedRange ? &kWideSpeedScales : &kSpeedScales;
        case SignalKind::Current:
            return &kCurrentScales;
        case SignalKind::VoltageInput:
            return &kVoltageInputScales;
        case SignalKind::Bit:
        case SignalKind::Position:
            return nullptr;
    }
    return nullptr;
}

void fillSourceList(QComboBox* combo, ModelKind model) {
    combo->clear();
    combo->addItem(kChannelOff);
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

}  // namespace

PULSEDlg::PULSEDlg(QWidget* parent, const PulseSettings& stored, int32_t restoreSources)
    : ui::TabPage(res::kDlgPulseMonitor, parent),
      triggerChannel_(stored.triggerChannel),
      triggerLevel_(stored.triggerLevel) {
    if (!isCreated()) return;
    setWindowIcon(ui::ResourceSource::current().icon(res::kIconApp));
    const bool wideSpeedRange = startupModel == kModelRx12;
    for (int c = 0; c < kCaptureChannels; ++c) {
        QComboBox* source = sourceCombo(c);
        fillSourceList(source, startupModel);
        const int32_t restored = restoreSources != 0 ? stored.channelSource[c] : -1;
        ui::comboSelect(source, restored + 1);
        fillScaleList(c, wideSpeedRange);
        selectExactText(scaleCombo(c), stored.scaleTexts[c]);
        connect(source, &QComboBox::activated, this, [this, c] { onSourceChanged(c); });
    }

    auto* timeScale = control<QComboBox>(ctl::kComboTimeScale);
    timeScale->addItems(kTimeScales);
    selectExactText(timeScale, stored.timeScaleText);

    auto* triggerChannel = control<QComboBox>(ctl::kComboTriggerChannel);
    triggerChannel->addItem(kChannelOff);
    addStrings(triggerChannel, kTriggerChannelNames);
    ui::comboSelect(triggerChannel, triggerChannel_);
    fillTriggerLevels();
    connect(triggerChannel, &QComboBox::activated, this, [this] { onTriggerChannelChanged(); });
}

void PULSEDlg::ShowPage(bool show) {
    if (show) {
        startPageTimer(ui::kPulseMonitorTimer);
    } else {
        stopPageTimer(ui::kPulseMonitorTimer.id);
    }
    setVisible(show);
}

void PULSEDlg::refillSourceLists() {
    for (int c = 0; c < kCaptureChannels; ++c) {
        QComboBox* source = sourceCombo(c);
        const int entry = source->currentIndex();
        fillSourceList(source, activeModel);
        ui::comboSelect(source, entry);
    }
}

void PULSEDlg::enableSourceAndTrigger(bool enabled) {
    for (int c = 0; c < kCaptureChannels; ++c) sourceCombo(c)->setEnabled(enabled);
    auto* triggerChannel = control<QComboBox>(ctl::kComboTriggerChannel);
    triggerChannel->setEnabled(enabled);
    control<QComboBox>(ctl::kComboTriggerLevel)
        ->setEnabled(enabled && triggerChannel->currentIndex() > 0);
}

PulseSettings PULSEDlg::settings() const {
    PulseSettings now;
    for (int c = 0; c < kCaptureChannels; ++c) {
        now.channelSource[c] = std::max(sourceCombo(c)->currentIndex(), 0) - 1;
        now.scaleTexts[c] = scaleCombo(c)->currentText();
    }
    now.timeScaleText = control<QComboBox>(ctl::kComboTimeScale)->currentText();
    now.triggerChannel = std::max(control<QComboBox>(ctl::kComboTriggerChannel)->currentIndex(), 0);
    const int level = control<QComboBox>(ctl::kComboTriggerLevel)->currentIndex();
    now.triggerLevel = level >= 0 ? level : triggerLevel_;
    return now;
}

QComboBox* PULSEDlg::sourceCombo(int channel) const {
    return control<QComboBox>(kSourceIds[static_cast<size_t>(channel)]);
}

QComboBox* PULSEDlg::scaleCombo(int channel) const {
    return control<QComboBox>(kScaleIds[static_cast<size_t>(channel)]);
}

void PULSEDlg::fillScaleList(int channel, bool wideSpeedRange) {
    QComboBox* scale = scaleCombo(channel);
    scale->clear();
    const QStringList* list =
        scaleListFor(sourceCombo(channel)->currentIndex() - 1, wideSpeedRange);
    if (list != nullptr) scale->addItems(*list);
    scale->setEnabled(list != nullptr);
}

void PULSEDlg::fillTriggerLevels() {
    auto* level = control<QComboBox>(ctl::kComboTriggerLevel);
    level->clear();
    const bool chosen = control<QComboBox>(ctl::kComboTriggerChannel)->currentIndex() > 0;
    if (chosen) {
        addStrings(level, kTriggerLevelNames);
        ui::comboSelect(level, triggerLevel_);
    }
    level->setEnabled(chosen && control<QComboBox>(ctl::kComboTriggerChannel)->isEnabled());
}

// A new source brings its kind's scale list, from its first entry.
void PULSEDlg::onSourceChanged(int channel) {
    fillScaleList(channel, false);
    ui::comboSelect(scaleCombo(channel), 0);
}

void PULSEDlg::onTriggerChannelChanged() {
    const int level = control<QComboBox>(ctl::kComboTriggerLevel)->currentIndex();
    if (level >= 0) triggerLevel_ = level;
    fillTriggerLevels();
}

}  // namespace kovra
