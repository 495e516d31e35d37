// The Pulse Monitor page (template 112): four signal sources with their vertical scales, the
// time scale, the trigger, Start and Stop, and the graph area the plot is drawn on every 30 ms
// while the page is shown, with its time strip, measured time per division and cursor read-out.
// The graph takes the mouse and the keyboard: a moving cursor, cursors A and B, and zoom and pan
// on a capture that is not running. A context menu on the graph area saves the picture (with
// its caption) or the display window's samples, or clears the cursors.
//
// The page's handlers set the capture up (waveform_capture.h) and how each channel is drawn
// (channel_display.h). The main window hands the page the stored settings when it creates it,
// tells it when the link opens and closes and when the model changes, and takes the settings
// back when it closes.
#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "files/atomic_file.h"
#include "ui/tab_page.h"
#include "waveform/capture_file.h"
#include "waveform/channel_display.h"
#include "waveform/cursor_readout.h"
#include "waveform/plot_painter.h"
#include "waveform/plot_view.h"
#include "waveform/waveform_capture.h"

class QComboBox;
class QLabel;

namespace kovra {

// What the profile keeps of the page (section "PULSE").
struct PulseSettings {
    std::array<int32_t, kCaptureChannels> channelSource{-1, -1, -1, -1};  // signal, -1 = off
    std::array<QString, kCaptureChannels> scaleTexts;  // the selected scale entry's text
    QString timeScaleText;
    int32_t triggerChannel = 0;  // 0 = none, 1 to 4
    int32_t triggerLevel = 0;    // 0 rising, 1 falling, 2 high, 3 low
    int32_t singleShot = 0;      // "Single": a capture holds its first full window
    QString exportFolder;        // where the page's own file dialogs start; empty: none yet
};

class PULSEDlg final : public ui::TabPage {
public:
    // `restoreSources` is 0 on the very first run: every channel then starts off, whatever the
    // stored sources say. startupModel chooses the signal names and the speed scale list. Stored
    // values out of range count as off, no trigger channel and no trigger level.
    PULSEDlg(QWidget* parent, const PulseSettings& stored, int32_t restoreSources);

    void ShowPage(bool show) override;

    // The signal names of activeModel in every source list, each channel's source selected
    // again; no handler runs. Run when the model changes and when the link opens.
    void refillSourceLists();
    // Every speed channel gets the standard list again, at the entry it had last.
    void refreshSpeedScales();
    // The link opened: the source lists again, the source and trigger choices enabled, and the
    // Stop handler.
    void linkOpened();
    // The link closed: the capture stops where it is, keeping its picture, and the source and
    // trigger choices are disabled.
    void linkClosed();
    // Sources, trigger channel and Single are chosen only while the link is open and no capture
    // runs; the trigger level only while a trigger channel is chosen as well.
    void enableSourceAndTrigger(bool enabled);

    // Draws the picture off screen and puts it on the graph area in one step.
    void renderPlot();

    // The settings as the page holds them now.
    PulseSettings settings() const;
    const ChannelDisplays& channelDisplays() const { return display_; }
    // The picture last put on the graph area, and the window it shows.
    const QImage& picture() const { return picture_; }
    // The window the picture, the exports and the graph's cursors and zoom read: the capture's
    // as of the last redraw (live, or held once stopped), or a saved capture opened from a file.
    const DisplayWindow& shownWindow() const { return *shown_; }
    // Each channel as the shown window draws it: a saved capture's own signals with the page's
    // scale entries.
    ChannelDisplays shownDisplays() const;
    // The range on screen and the cursors.
    const PlotView& view() const { return view_; }

    ui::KeyRoute preTranslateKey(const QKeyEvent& event) override;

protected:
    void onPageTimer(int timerId) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* combo(int controlId) const;
    QComboBox* sourceCombo(int channel) const;
    QComboBox* scaleCombo(int channel) const;
    void connectHandlers();
    void pullTexts();
    bool fillScaleList(int channel, int32_t kind, bool wideSpeedRange);

    void onSourceChanged(int channel);
    void onScaleChanged(int channel);
    void onTriggerChannelChanged();
    void onTriggerLevelChanged();
    void onTimeScaleChanged();
    void onStart();
    void onStop();
    void showCaptureState();

    PlotSetup plotSetup() const;
    static ReadoutTexts readoutTexts();
    PlotGeometry shownGeometry() const;
    // The strip, the measured time per division and the read-out for the window on screen.
    void showTimeAndReadout();
    QString measuredText(const DisplayWindow& window) const;
    bool zoomable() const;
    // Mouse and keys on the graph; true when the graph acted on them.
    bool graphMouseEvent(QEvent* event);
    bool graphKey(const QKeyEvent& event);
    void zoomAt(double sample, int notches);

    void showGraphMenu(const QPoint& position);
    // The save dialog of an export, starting in the folder last used with a fresh default name.
    std::optional<QString> chooseExportPath(int filterId, const QString& extension);
    bool refuseEmptyExport(const DisplayWindow& window);
    void saveImage(const DisplayWindow& window, const PlotSetup& setup, const QSize& size);
    void exportCsv(const DisplayWindow& window);
    void openCapture();
    ModelKind shownModel() const;
    void reportSaveFailure(FileWriteResult result, const QString& path);

    ChannelDisplays display_;
    std::array<int32_t, kCaptureChannels> lastScaleSelection_{0, 0, 0, 0};
    std::array<int32_t, kCaptureChannels> previousSource_{-1, -1, -1, -1};
    int32_t previousTriggerChannel_ = -1;
    // Set while the page is set up: the handlers then take their lists as they are.
    int32_t pageInitialising_ = 0;

    // The combo boxes' texts as the handlers last read them; the scale and time-scale texts
    // are what the profile keeps.
    std::array<QString, kCaptureChannels> sourceTexts_;
    std::array<QString, kCaptureChannels> scaleTexts_;
    QString timeScaleText_;
    QString triggerChannelText_;
    QString triggerLevelText_;

    QLabel* graphArea_ = nullptr;
    QLabel* stateLabel_ = nullptr;
    // 1 from a Start the capture took until Stop or a closed link: a single shot that stopped
    // itself meanwhile is then stopped on the page too.
    int32_t capturing_ = 0;
    QLabel* timeStrip_ = nullptr;
    QLabel* measured_ = nullptr;
    QLabel* readout_ = nullptr;
    PlotView view_;
    // A left-button drag: where it started and the range's first sample then.
    struct Drag {
        int x;
        int32_t first;
        bool moved;
    };
    std::optional<Drag> drag_;
    // Wheel movement short of a whole notch, kept for the next event (touchpads send fractions).
    int wheelRemainder_ = 0;
    // Where the trigger sample was last drawn; the marker follows it once the triggered window
    // is a full screen wide.
    float triggerX_ = 0.0f;
    QImage picture_;
    std::unique_ptr<DisplayWindow> shown_ = std::make_unique<DisplayWindow>();
    // A saved capture on screen until the next Start; none while the capture is shown.
    std::unique_ptr<CaptureFile> loaded_;
    QString loadedName_;
    QString exportFolder_;
};

}  // namespace kovra
