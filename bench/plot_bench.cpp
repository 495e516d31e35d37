// The Pulse Monitor redraw: one full picture (four channels of 401 samples, 1092 x 430) through
// the page's paint function against a minimal QPainter loop that draws the same lines and texts
// from precomputed points, in the same run; the same picture with two cursors, the moving one,
// the read-out and the time strip, and a zoomed picture, each against the written picture; then the
// send cycle, from the send thread's own stamps, in alternating rounds with the page shown and
// redrawing every 30 ms (holding the motion frame lock) and hidden, and the time one whole redraw
// of the page takes. Prints one summary line.
//
// Usage: plot_bench [seconds of send cycle per state, default 10]

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/frame_arrivals.h"
#include "link/driver_telemetry.h"
#include "link/link_session.h"
#include "link/motion_command.h"
#include "link/timing.h"
#include "mainwnd/window_state.h"
#include "resources/en/resource_ids.h"
#include "waveform/cursor_readout.h"
#include "waveform/plot_geometry.h"
#include "waveform/plot_painter.h"
#include "waveform/pulse_dlg.h"
#include "waveform/scale_table.h"
#include "waveform/time_axis.h"
#include "waveform/time_strip.h"
#include "waveform/waveform_capture.h"

namespace {

using namespace kovra;

constexpr int kW = 1092;
constexpr int kH = 430;
constexpr int kStripH = 20;
constexpr int kSteps = 400;
constexpr int kRounds = 15;
constexpr int kPicturesPerRound = 40;

// Four busy channels: a speed sweep, a toggling bit, a current and a voltage input.
struct Scene {
    DisplayWindow window;
    PlotSetup setup;

    Scene() {
        const std::array<SignalKind, 4> kinds{SignalKind::Speed, SignalKind::Bit,
                                              SignalKind::Current, SignalKind::VoltageInput};
        for (int i = 0; i <= kSteps; ++i) {
            const double t = i / 20.0;
            window.samples[0][i] = static_cast<int16_t>(2500 * std::sin(t));
            window.samples[1][i] = static_cast<int16_t>((i / 7) % 2);
            window.samples[2][i] = static_cast<int16_t>(1000 + 900 * std::cos(t * 1.7));
            window.samples[3][i] = static_cast<int16_t>(250 + 200 * std::sin(t * 0.3));
        }
        for (size_t c = 0; c < 4; ++c) setup.channels[c] = {static_cast<int32_t>(kinds[c]), 0};
        for (int i = 0; i <= kSteps; ++i) {
            window.times[static_cast<size_t>(i)] =
                SampleClock::time_point(std::chrono::milliseconds(20 * i));
        }
        window.channelSource = {kChannelSpeed1, kChannelStatusBits, kChannelCurrent1,
                                kChannelVoltage1};
        window.mode = WindowMode::Triggered;
        window.count = kSteps;
        window.triggerSample = kSteps / 2;
        window.triggerChannel = 2;
        window.samplesPerScreen = kSteps;
        window.postTriggerValid = kSteps / 2;
        setup.channelPrefix = QStringLiteral("Ch.");
    }
};

// The same picture from points computed beforehand: what QPainter alone costs for it.
struct Reference {
    std::array<QPolygon, 4> traces;
    std::array<QColor, 4> colours{QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 255, 0),
                                  QColor(0, 255, 255)};
    std::vector<std::pair<QPoint, QString>> names;
    std::vector<std::pair<QPoint, QString>> scaleTexts;
    QFont font = plotFont();

    explicit Reference(const Scene& scene) {
        const PlotGeometry g = plotGeometry(kW, kH, kSteps);
        const int ascent = QFontMetrics(font).ascent();
        for (size_t c = 0; c < 4; ++c) {
            const auto kind = static_cast<SignalKind>(scene.setup.channels[c].channelKind);
            int previous = 0;
            for (int i = 0; i <= kSteps; ++i) {
                const int x = static_cast<int>(static_cast<float>(i) * g.s);
                const int y = static_cast<int>(sampleRow(
                    g, static_cast<int>(c), kind, scene.window.samples[c][i], 1, kModelRx11));
                if (i > 0) traces[c] << QPoint(x, previous);
                traces[c] << QPoint(x, y);
                previous = y;
            }
            const int band = static_cast<int>(c);
            names.emplace_back(QPoint(0, g.bottom(band) - 12 + ascent),
                               QStringLiteral("Ch.%1").arg(band + 1));
            const ScaleLabels labels = scaleLabels(kind, 0, kModelRx11);
            scaleTexts.emplace_back(QPoint(kW - labels.topInset, band * g.q + g.o + ascent),
                                    QString::fromLatin1(labels.top.data(), labels.top.size()));
            scaleTexts.emplace_back(
                QPoint(kW - labels.bottomInset, g.bottom(band) - 13 + ascent),
                QString::fromLatin1(labels.bottom.data(), labels.bottom.size()));
        }
    }

    void draw(QPainter& p) const {
        const PlotGeometry g = plotGeometry(kW, kH, kSteps);
        p.fillRect(0, 0, kW, kH, QColor(50, 50, 50));
        p.setFont(font);
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(QColor(50, 50, 50));
        QPen dashed(QColor(150, 150, 150));
        dashed.setDashPattern({18, 6});
        p.setPen(dashed);
        for (int y : {g.h - 3 * g.q, g.h - 2 * g.q, g.h - g.q, g.h}) p.drawLine(0, y, kW, y);
        for (int i = 9; i >= 1; --i) p.drawLine(i * g.d + 1, 0, i * g.d + 1, kH);
        for (size_t c = 0; c < 4; ++c) {
            p.setPen(colours[c]);
            p.drawPolyline(traces[c]);
            p.drawText(names[c].first, names[c].second);
        }
        p.setPen(QColor(255, 255, 255));
        p.drawLine(kW / 2 - 1, 0, kW / 2 - 1, kH);
        p.setPen(QColor(150, 150, 150));
        for (const auto& [at, text] : scaleTexts) p.drawText(at, text);
    }
};

template <class Draw>
double microsecondsPerPicture(Draw draw) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kPicturesPerRound; ++i) {
        QImage image(kW, kH, QImage::Format_RGB32);
        QPainter painter(&image);
        draw(painter);
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1000.0 / kPicturesPerRound;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The send thread's stamps, written by it while the main thread reads those already counted.
class SendStampLog {
public:
    explicit SendStampLog(std::size_t capacity) : stamps_(capacity) {}
    void add(const SendStamps& stamps) {
        const std::size_t n = count_.load(std::memory_order_relaxed);
        if (n == stamps_.size()) return;
        stamps_[n] = stamps;
        count_.store(n + 1, std::memory_order_release);
    }
    std::size_t count() const { return count_.load(std::memory_order_acquire); }
    const SendStamps& operator[](std::size_t i) const { return stamps_[i]; }

private:
    std::vector<SendStamps> stamps_;
    std::atomic<std::size_t> count_{0};  // written by the send thread, read by the main thread
};

// What the send thread's own stamps say about the periods of one state (shown or hidden).
struct SendFigures {
    std::vector<double> deviationsUs;  // |write-to-write period - 20 ms|
    std::vector<double> frameWaitsUs;  // cycle start to write call: the wait for the frame
    double shortestMs = 1e9;

    // The cycles [first, last) of one round; the period before `first` belongs to the round
    // before it.
    void add(const SendStampLog& log, std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            const auto& stamps = log[i];
            frameWaitsUs.push_back(
                std::chrono::duration<double, std::micro>(stamps.writeCall - stamps.cycleStart)
                    .count());
            if (i == first) continue;
            const std::chrono::duration<double, std::micro> period =
                stamps.writeCall - log[i - 1].writeCall;
            deviationsUs.push_back(std::abs((period - kCyclePeriod).count()));
            shortestMs = std::min(shortestMs, period.count() / 1000.0);
        }
    }
};

double percentile99(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

// Times the user-interface thread was taken off the CPU while it could have run.
long involuntarySwitches() {
    std::ifstream status("/proc/thread-self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(27));
    }
    return 0;
}

// Lets the user-interface thread's event loop run (page timer included) for `duration`.
void runEventLoop(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::chrono::seconds phase(argc > 1 ? std::max(1, std::atoi(argv[1])) : 10);

    // 1. One picture, page's paint function against the reference, alternating rounds.
    const Scene scene;
    const Reference reference(scene);
    std::vector<double> plotUs;
    std::vector<double> referenceUs;
    float triggerX = 0;
    for (int round = 0; round < kRounds; ++round) {
        plotUs.push_back(microsecondsPerPicture([&](QPainter& p) {
            paintPlot(p, QSize(kW, kH), scene.window, scene.setup, triggerX);
        }));
        referenceUs.push_back(microsecondsPerPicture([&](QPainter& p) { reference.draw(p); }));
    }
    const double plot = median(plotUs);
    const double plain = median(referenceUs);

    // The picture as a user measures on it: cursors A and B and the moving one, with the read-out
    // and the time strip the page makes beside it; and a zoomed picture of 84 steps across. Each
    // against the written picture, in alternating rounds.
    PlotSetup measuring = scene.setup;
    measuring.view.a = 150;
    measuring.view.b = 260;
    measuring.view.hover = 200;
    PlotSetup zoomed = scene.setup;
    zoomed.view.zoom(kSteps, kSteps, 200.0, 7);
    const ReadoutTexts names{"Ch.", [](uint32_t) { return std::string("Motor1 Rotation speed"); }};
    std::vector<double> writtenUs;
    std::vector<double> measuringUs;
    std::vector<double> zoomedUs;
    std::size_t readoutLength = 0;
    for (int round = 0; round < kRounds; ++round) {
        writtenUs.push_back(microsecondsPerPicture([&](QPainter& p) {
            paintPlot(p, QSize(kW, kH), scene.window, scene.setup, triggerX);
        }));
        measuringUs.push_back(microsecondsPerPicture([&](QPainter& p) {
            paintPlot(p, QSize(kW, kH), scene.window, measuring, triggerX);
            QImage strip(kW, kStripH, QImage::Format_RGB32);
            QPainter stripPainter(&strip);
            const PlotGeometry g = plotGeometry(kW, kH, measuring.range(scene.window));
            paintTimeStrip(stripPainter, strip.size(), timeMarks(scene.window, g));
            readoutLength += cursorReadout(scene.window, kModelRx11, measuring.view, names).size();
        }));
        zoomedUs.push_back(microsecondsPerPicture(
            [&](QPainter& p) { paintPlot(p, QSize(kW, kH), scene.window, zoomed, triggerX); }));
    }
    const double written = median(writtenUs);
    const double withCursors = median(measuringUs);
    const double zoomedPicture = median(zoomedUs);

    // 2. The send cycle while the page draws and while it is hidden, in alternating rounds. A
    // feeder thread stands in for the receive thread, taking a capture step every 20 ms.
    bench::PtyPair pty;
    if (!pty.open()) {
        std::fprintf(stderr, "plot_bench: no pseudo-terminal\n");
        return 1;
    }
    const std::string frame = buildMotionCommand(kControlOperation, 1000, -1000);
    bench::ArrivalRecorder arrivals(pty.master, frame.size());  // drains the driver's side
    SendStampLog stampLog(static_cast<std::size_t>(4 * phase / kCyclePeriod) + 1000);
    WorkerContext context;
    context.sendObserver = [&stampLog](const SendStamps& stamps) { stampLog.add(stamps); };
    const auto storeFrame = [&frame] { storeMotionFrame(frame); };
    LinkSession session(context, LinkHooks{storeFrame, {}, storeFrame},
                        std::chrono::microseconds{0});
    // Before the page: its Start acts only while the link is connected.
    if (session.open(pty.slaveName).link == nullptr) {
        std::fprintf(stderr, "plot_bench: no pseudo-terminal link\n");
        return 1;
    }

    PulseSettings settings;
    settings.channelSource = {39, 0, 43, 45};
    settings.timeScaleText = QStringLiteral("1200ms");
    PULSEDlg page(nullptr, settings, 1);
    page.control<QLabel>(ctl::kGraphArea)->resize(kW, kH);
    page.linkOpened();
    page.control<QAbstractButton>(ctl::kButtonStart)->click();

    std::atomic<int32_t> feeding{1};  // cleared by the main thread, read by the feeder
    std::thread feeder([&feeding] {
        DriverTelemetry telemetry;
        for (int step = 0; feeding.load() == 1; ++step) {
            telemetry.channels[kChannelSpeed1] = static_cast<int32_t>(2500 * std::sin(step / 20.0));
            telemetry.channels[kChannelStatusBits] = (step / 7) % 2;
            telemetry.channels[kChannelCurrent1] = 1000 + step % 900;
            telemetry.channels[kChannelVoltage1] = 250 + step % 200;
            captureStep(waveformCapture, telemetry);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    // Up to ten rounds of each state, shown and hidden in turns, the order swapped every pair
    // of rounds so that a change in the machine's load meets both alike.
    const int roundsPerState = static_cast<int>(std::min<long long>(10, phase.count()));
    const auto round =
        std::chrono::duration_cast<std::chrono::milliseconds>(phase) / roundsPerState;
    SendFigures shown;
    SendFigures hidden;
    std::vector<double> redrawUs;
    long shownSwitches = 0;
    for (int r = 0; r < 2 * roundsPerState; ++r) {
        const bool show = (r % 2 == 0) == (r / 2 % 2 == 0);
        page.ShowPage(show);
        const std::size_t first = stampLog.count();
        const long switchesBefore = involuntarySwitches();
        runEventLoop(round);
        (show ? shown : hidden).add(stampLog, first, stampLog.count());
        if (show) shownSwitches += involuntarySwitches() - switchesBefore;
        // One whole redraw as the page's timer makes it, while the send cycle runs.
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer timer;
            timer.start();
            page.renderPlot();
            redrawUs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
        }
    }
    session.close();
    feeding.store(0);
    feeder.join();

    const double redraw = median(redrawUs);
    const double shownP99 = percentile99(shown.deviationsUs);
    const double hiddenP99 = percentile99(hidden.deviationsUs);
    std::printf(
        "plot_bench: one picture %d x %d, 4 x %d samples: renderPlot's paint %.0f us, plain "
        "QPainter reference %.0f us, ratio %.2f (median of %d rounds of %d) | against the written "
        "picture %.0f us: with cursors A, B and the moving one, the read-out (%zu characters) and "
        "the time strip %.0f us, ratio %.2f; zoomed to %d steps %.0f us, ratio %.2f | send cycle "
        "from the "
        "send thread's own write calls, %d rounds of %lld ms per state, alternating: page shown "
        "and drawing every 30 ms: %zu periods, |period-20 ms| p99 %.1f us, wait for the frame "
        "p99 %.1f us, longest %.1f us; page hidden: %zu periods, p99 %.1f us, wait for the frame "
        "p99 %.1f us; median redraw %.0f us; p99 shown %s p99 hidden + median redraw (%.1f us); "
        "shortest gap %.3f ms; user-interface thread preempted %ld times while shown\n",
        kW, kH, kSteps + 1, plot, plain, plain > 0 ? plot / plain : 0.0, kRounds, kPicturesPerRound,
        written, readoutLength / (kRounds * kPicturesPerRound), withCursors,
        written > 0 ? withCursors / written : 0.0, zoomed.view.range(kSteps).steps, zoomedPicture,
        written > 0 ? zoomedPicture / written : 0.0, roundsPerState,
        static_cast<long long>(round.count()), shown.deviationsUs.size(), shownP99,
        percentile99(shown.frameWaitsUs),
        shown.frameWaitsUs.empty()
            ? 0.0
            : *std::max_element(shown.frameWaitsUs.begin(), shown.frameWaitsUs.end()),
        hidden.deviationsUs.size(), hiddenP99, percentile99(hidden.frameWaitsUs), redraw,
        shownP99 <= hiddenP99 + redraw ? "<=" : ">", hiddenP99 + redraw,
        std::min(shown.shortestMs, hidden.shortestMs), shownSwitches);
    return 0;
}
