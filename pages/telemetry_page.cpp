/*
 * Runs a telemetry page's refresh. ShowPage starts or stops the page's own timer, and each tick of
 * it that takes the new-frame flag passes one snapshot to the subclass. The bind and update
 * helpers walk a table and its state span by the same index.
 */
#include "pages/telemetry_page.h"

#include <QAbstractButton>

#include "resources/en/resource_ids.h"

namespace kovra::pages {

TelemetryPage::TelemetryPage(int templateId, const ui::PageTimer& timer, QWidget* parent)
    : TabPage(templateId, parent), timer_(timer) {}

void TelemetryPage::ShowPage(bool show) {
    if (show) {
        startPageTimer(timer_);
    } else {
        stopPageTimer(timer_.id);
    }
    setVisible(show);
}

void TelemetryPage::onPageTimer(int timerId) {
    // Ticks of other timers are ignored and leave the frame flag untaken.
    if (timerId == timer_.id && takeNewFrame()) refresh(snapshotFrameWords());
}

void TelemetryPage::bindLamps(std::span<const LampSource> lamps, std::span<int32_t> states) {
    for (size_t i = 0; i < lamps.size(); ++i) {
        // No size check: each span must be at least as long as its table.
        exchange().bindCheck(lamps[i].controlId, &states[i]);
        lampImages_.show(control<QAbstractButton>(lamps[i].controlId), res::kBmpLampGrey);
    }
}

void TelemetryPage::bindTexts(std::span<const ValueSource> values, std::span<QString> texts) {
    for (size_t i = 0; i < values.size(); ++i) exchange().bindText(values[i].controlId, &texts[i]);
}

void TelemetryPage::updateLamps(std::span<const LampSource> lamps, std::span<int32_t> states,
                                const FrameWordSnapshot& words) {
    for (size_t i = 0; i < lamps.size(); ++i) {
        states[i] = lampState(lamps[i], words);
        lampImages_.show(control<QAbstractButton>(lamps[i].controlId), lampBitmap(lamps[i], words));
    }
}

void TelemetryPage::updateTexts(std::span<const ValueSource> values, std::span<QString> texts,
                                const FrameWordSnapshot& words) {
    for (size_t i = 0; i < values.size(); ++i) {
        // Each source's word must be an index below kFrameWordCount.
        texts[i] = QString::fromStdString(formatWord(values[i].format, words[values[i].word]));
    }
}

}  // namespace kovra::pages
