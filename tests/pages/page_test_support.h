// What the page tests share: the process-wide link state reset before each test, telemetry words
// stored as the receive thread stores them, the page's refresh awaited on its real timer, and
// which lamp bitmap a lamp button shows.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QTest>
#include <utility>
#include <vector>

#include "link/driver_telemetry.h"
#include "link/link_flags.h"
#include "link/motion_command.h"
#include "mainwnd/window_state.h"
#include "resources/en/resource_ids.h"
#include "ui/resource_source.h"

namespace kovra::pages::testing {

class PageTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto& word : driverTelemetry.frameWords) word = 0;
        driverTelemetry.frameSeen = 0;
        linkState = 0;
        activeModel = kModelRx11;
        operationOn = 0;
        storeMotionFrame({});
    }
    void TearDown() override { linkState = -1; }
};

// Stores the words (index, value) and raises the frame flag, as a received frame does.
inline void receiveWords(const std::vector<std::pair<int, uint16_t>>& words) {
    for (auto [index, value] : words) driverTelemetry.frameWords[index] = value;
    driverTelemetry.frameSeen = 1;
}

// True once the shown page's timer has taken the flag (generous bound).
inline bool frameTaken() {
    return QTest::qWaitFor([] { return driverTelemetry.frameSeen == 0; }, 5000);
}

// Lets several refresh periods pass.
inline void waitSomeTicks() { QTest::qWait(350); }

// The lamp bitmap id (103 to 106) the button shows, or 0 for none of them.
inline int shownLamp(const QAbstractButton* lamp) {
    const QImage shown =
        lamp->icon().pixmap(lamp->iconSize()).toImage().convertToFormat(QImage::Format_RGB32);
    for (int id = res::kBmpLampGrey; id <= res::kBmpLampYellow; ++id) {
        const QImage bitmap = ui::ResourceSource::current().bitmap(id).toImage().convertToFormat(
            QImage::Format_RGB32);
        if (shown == bitmap) return id;
    }
    return 0;
}

}  // namespace kovra::pages::testing
