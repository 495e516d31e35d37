// The Pulse Monitor in the main window against the simulated driver: a rising-edge trigger on
// the Operation echo catches Motor1's speed ramp from its first sample. With
// KOVRA_SCREENSHOT_DIR set, the window is saved there at each stage for a person to look at.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "link/link_flags.h"
#include "main_window_fixture.h"
#include "sim/simulated_port.h"
#include "waveform/plot_geometry.h"
#include "waveform/pulse_dlg.h"
#include "waveform/waveform_capture.h"

namespace kovra {
namespace {

constexpr int kMotor1Speed = 39;
constexpr int kEchoOperation = 0;
constexpr int kRisingEdge = 0;
constexpr int kTimeScale300ms = 1;  // 100 samples across
constexpr int kSamplesAcross = 100;

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

class PulseCaptureTest : public test::MainWindowTest {
protected:
    PULSEDlg* pulsePage() const { return static_cast<PULSEDlg*>(window->page(kTabPulseMonitor)); }
    void choose(int id, int entry) const {
        auto* box = pulsePage()->control<QComboBox>(id);
        box->setCurrentIndex(entry);
        emit box->activated(entry);
    }
    // Only for screenshots is the window shown and painted: Qt paints widgets with its own
    // thread pool, which the thread sanitizer cannot see into.
    static QString screenshotFolder() { return qEnvironmentVariable("KOVRA_SCREENSHOT_DIR"); }
    void saveScreenshot(const char* name) const {
        if (!screenshotFolder().isEmpty())
            window->grab().save(screenshotFolder() + "/" + name + ".png");
    }
    // The latest picture, drawn now.
    QImage picture() const {
        pulsePage()->renderPlot();
        return pulsePage()->picture().convertToFormat(QImage::Format_RGB32);
    }
};

int countInColumn(const QImage& image, int x, int y0, int y1, QRgb colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y) n += image.pixel(x, y) == colour;
    return n;
}

// The highest row of channel 1's trace between two columns, or the image height when none.
int highestRed(const QImage& image, int x0, int x1) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = x0; x < x1; ++x) {
            if (image.pixel(x, y) == kRed) return y;
        }
    }
    return image.height();
}

TEST_F(PulseCaptureTest, RisingEdgeOnTheOperationEchoCatchesTheSpeedRamp) {
    sim::SimulatedPortOpen simulated = sim::openSimulatedPort(sim::SimOptions{});
    ASSERT_TRUE(simulated.port);
    openWindow({{"SIM0", "Simulated driver", simulated.port->path()}});
    if (!screenshotFolder().isEmpty()) window->show();
    connectButton()->click();
    ASSERT_TRUE(connectButton()->isChecked());
    tabs()->setCurrentIndex(kTabPulseMonitor);

    choose(ctl::kComboSource1, kMotor1Speed + 1);
    choose(ctl::kComboSource2, kEchoOperation + 1);
    choose(ctl::kComboTriggerChannel, 2);
    choose(ctl::kComboTriggerLevel, kRisingEdge);
    choose(ctl::kComboTimeScale, kTimeScale300ms);
    pulsePage()->control<QAbstractButton>(ctl::kButtonStart)->click();
    ASSERT_EQ(waveformCapture.captureRunning, 1);
    // Half a screen of samples before the trigger.
    QTest::qWait(1200);
    const int width = picture().width();
    const int middle = width / 2 - 1;
    EXPECT_EQ(countInColumn(picture(), middle, 0, picture().height(), kWhite), picture().height())
        << "the marker waits in the middle";
    saveScreenshot("1-armed");

    tabs()->setCurrentIndex(kTabMotorControl);
    auto* motorPage = window->page(kTabMotorControl);
    auto* speed = motorPage->control<QLineEdit>(ctl::kEditSpeed1);
    speed->setText("1000");
    QTest::keyClick(speed, Qt::Key_Return);
    motorPage->control<QAbstractButton>(ctl::kToggleOperation)->click();
    tabs()->setCurrentIndex(kTabPulseMonitor);

    ASSERT_TRUE(QTest::qWaitFor([] { return waveformCapture.conditionHit == 1; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([] { return waveformCapture.postTriggerValid >= 30; }, 5000));
    const QImage growing = picture();
    saveScreenshot("2-triggered");
    EXPECT_GT(countInColumn(growing, middle, 0, growing.height(), kWhite), growing.height() / 2)
        << "the trigger sample sits in the middle";
    const PlotGeometry g = plotGeometry(growing.width(), growing.height(), kSamplesAcross);
    const int zeroRow = static_cast<int>(sampleRow(g, 0, SignalKind::Speed, 0, 1, kModelRx11));
    EXPECT_GE(highestRed(growing, 0, middle - 2), zeroRow - 2) << "no speed before the trigger";
    EXPECT_LT(highestRed(growing, middle + 2, width), zeroRow - 10) << "the ramp after it";

    ASSERT_TRUE(QTest::qWaitFor([] { return waveformCapture.captureComplete == 1; }, 10000));
    const QImage complete = picture();
    saveScreenshot("3-complete");
    for (int x = 0; x < complete.width(); ++x) {
        ASSERT_LT(countInColumn(complete, x, 0, complete.height(), kWhite), complete.height() / 2)
            << "the marker is gone after " << kSamplesAcross << " steps, x " << x;
    }
}

}  // namespace
}  // namespace kovra
