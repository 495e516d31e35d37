// The Motor Control page: three toggles and two speeds (typed, from a preset button or from a
// trackbar) make the motion command that the send thread repeats; below them, what the driver
// echoes and reports for each motor.
#pragma once

#include <QString>
#include <array>

#include "pages/telemetry_page.h"

namespace kovra {

class CTRLDlg : public pages::TelemetryPage {
public:
    // The saved speed texts are the profile's, as last applied.
    CTRLDlg(QWidget* parent, const QString& savedSpeed1, const QString& savedSpeed2);

    // Reads the controls, holds the speeds within the model's limit, shows them on the edit boxes
    // and trackbars and, while the link is up, stores the new motion command frame.
    void ApplyMotionCommand();
    // Once the link is open and the send thread runs: trackbar ranges and positions from the
    // saved speeds, and the preset row for the model.
    void PrepareForLink();
    // When the link closes or the main window goes: the toggles go off and the frame loses its
    // control bits, keeping the speeds.
    void ReleaseToggles();

    // The speed texts as last applied, for the profile.
    QString speedText1() const { return savedSpeedText1_; }
    QString speedText2() const { return savedSpeedText2_; }

    ui::KeyRoute preTranslateKey(const QKeyEvent& event) override;

private:
    void connectControls();
    void onOperationClicked();
    void onPresetClicked(int editId, const QString& caption);
    void onTrackbarMoved();
    void refresh(const pages::FrameWordSnapshot& words) override;

    int32_t operation_ = 0;
    int32_t brakeRelease_ = 0;
    int32_t errorReset_ = 0;
    QString speedText1_ = QStringLiteral("0");
    QString speedText2_ = QStringLiteral("0");
    int32_t trackbar1_ = 0;
    int32_t trackbar2_ = 0;
    QString savedSpeedText1_;
    QString savedSpeedText2_;
    std::array<int32_t, 5> indicatorStates_{};
    std::array<QString, 8> statusTexts_;
};

}  // namespace kovra
