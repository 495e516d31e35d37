// The common ground of the pages that show the driver's telemetry: the refresh timer that runs
// while the page is shown, the frame flag that each tick takes, and the lamps and value texts
// that a refresh updates from the page's tables.
#pragma once

#include <QString>
#include <span>

#include "pages/lamp_images.h"
#include "pages/telemetry_display.h"
#include "ui/tab_page.h"

namespace kovra::pages {

class TelemetryPage : public ui::TabPage {
public:
    // Shown: the refresh timer runs; hidden: it stops and the frame flag is left for the page
    // that is shown.
    void ShowPage(bool show) override;

protected:
    TelemetryPage(int templateId, const ui::PageTimer& timer, QWidget* parent);

    // Runs on a tick that finds a frame the page has not shown yet.
    virtual void refresh(const FrameWordSnapshot& words) = 0;

    // Ties each lamp's pressed look to its state member and gives every lamp the grey image.
    void bindLamps(std::span<const LampSource> lamps, std::span<int32_t> states);
    void bindTexts(std::span<const ValueSource> values, std::span<QString> texts);

    // Each lamp's member takes its bit and its image changes at once; the pressed look follows
    // at the page's next push.
    void updateLamps(std::span<const LampSource> lamps, std::span<int32_t> states,
                     const FrameWordSnapshot& words);
    // The members only; the page decides when they reach the controls.
    static void updateTexts(std::span<const ValueSource> values, std::span<QString> texts,
                            const FrameWordSnapshot& words);

private:
    void onPageTimer(int timerId) override;

    ui::PageTimer timer_;
    LampImages lampImages_;
};

}  // namespace kovra::pages
