// The Pulse Monitor page (template 112): four signal sources with their vertical scales, the
// time scale and the trigger. This stage keeps the page's settings and its lists; capture and
// plot come with the waveform capture.
//
// The main window hands the page the stored settings when it creates it, enables the source and
// trigger choices while the link is open, and takes the settings back when it closes.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "params/param_tables.h"
#include "ui/tab_page.h"
#include "waveform/waveform_capture.h"

class QComboBox;

namespace kovra {

// What the profile keeps of the page (section "PULSE").
struct PulseSettings {
    std::array<int32_t, kCaptureChannels> channelSource{-1, -1, -1, -1};  // signal, -1 = off
    std::array<QString, kCaptureChannels> scaleTexts;  // the selected scale entry's text
    QString timeScaleText;
    int32_t triggerChannel = 0;  // 0 = none, 1 to 4
    int32_t triggerLevel = 0;    // 0 rising, 1 falling, 2 high, 3 low
};

class PULSEDlg final : public ui::TabPage {
public:
    // `restoreSources` is 0 on the very first run: every channel then starts off, whatever the
    // stored sources say. `startupModel` chooses the signal names and the speed scale list.
    PULSEDlg(QWidget* parent, const PulseSettings& stored, int32_t restoreSources);

    void ShowPage(bool show) override;

    // The signal names of activeModel in every source list, each channel's source selected
    // again. Run when the model changes and when the link opens.
    void refillSourceLists();
    // Sources and trigger channel are chosen only while the link is open; the trigger level only
    // while a trigger channel is chosen as well.
    void enableSourceAndTrigger(bool enabled);

    // The settings as the controls show them now.
    PulseSettings settings() const;

private:
    QComboBox* sourceCombo(int channel) const;
    QComboBox* scaleCombo(int channel) const;
    void fillScaleList(int channel, bool wideSpeedRange);
    void fillTriggerLevels();
    void onSourceChanged(int channel);
    void onTriggerChannelChanged();

    int32_t triggerChannel_ = 0;
    int32_t triggerLevel_ = 0;
};

}  // namespace kovra
