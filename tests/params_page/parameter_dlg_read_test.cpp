// The page's Read against the simulated driver, over the real link with its send and receive
// threads running as they do while the program is connected.
#include <QPushButton>

#include "link/comm_worker.h"
#include "link/motion_command.h"
#include "link/serial_link.h"
#include "link/wire_codec.h"
#include "page_fixture.h"
#include "params/param_reply_parser.h"
#include "sim/param_store.h"
#include "sim/simulated_port.h"

namespace kovra::test {
namespace {

class PageOverLink : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        sim::SimOptions options;
        options.model = kModelRx12;
        sim::SimulatedPortOpen opened = sim::openSimulatedPort(options);
        ASSERT_NE(opened.port, nullptr) << "errno " << opened.systemError;
        port_ = std::move(opened.port);
        ASSERT_EQ(openLink(port_->path()).error, OpenError::None);

        // Connecting, in the main window's order.
        storeMotionFrame(buildMotionCommand(0, 0, 0));
        cyclicPaused.store(0);
        paramReplyStatus.store(kParamReplyNone);
        linkConnected.store(1);
        txRunning.store(1);
        rxRunning.store(1);
        WorkerContext context;
        context.paramReplyParser = parseParamReply;
        startSender(context);
        startReceiver(context);
    }
    void TearDown() override {
        stopWorkers();
        port_.reset();
        PageFixture::TearDown();
    }

    std::unique_ptr<sim::SimulatedPort> port_;
};

TEST_F(PageOverLink, ReadFillsTheEditBoxesWithTheDriversValues) {
    createPage(kModelRx12);
    page->onLinkUp();
    page->slotTexts[4] = "typed";  // a fixed slot the read never shows
    page->pushTexts();

    page->control<QPushButton>(kButtonRead)->click();

    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    const sim::ParamStore factory(kModelRx12);
    for (int index = 0; index < kParamCount; ++index) {
        if (!pageEntryActive(kModelRx12, index)) continue;
        const int address = paramAddress(index);
        const QString expected = QString::number(factory.value(address));
        EXPECT_EQ(edit(pageSlot(index))->text(), expected) << address;
        EXPECT_EQ(paramTable(kModelRx12)[index].value, factory.value(address)) << address;
    }
    EXPECT_EQ(edit(4)->text(), "typed");
    EXPECT_EQ(page->paramsRead, 1);
    EXPECT_EQ(buttonStates(), (ButtonStates{true, true, true, true, true}));
    EXPECT_EQ(cyclicPaused.load(), 0);
}

}  // namespace
}  // namespace kovra::test
