// The page's Read against the simulated driver, over the real link with its send and receive
// threads running as they do while the program is connected.
#include <QPushButton>

#include "link/serial_link.h"
#include "page_fixture.h"
#include "sim/param_store.h"
#include "sim/simulated_port.h"
#include "support/running_link.h"

namespace kovra::test {
namespace {

// Runs the page against a simulated RX12 driver port with a RunningLink opened on the port's path;
// linkConnected is set only after both the port and the link report success.
class PageOverLink : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        sim::SimOptions options;
        options.model = kModelRx12;
        sim::SimulatedPortOpen opened = sim::openSimulatedPort(options);
        // A fatal assertion here returns from SetUp, and gtest then skips the test body.
        ASSERT_NE(opened.port, nullptr) << "errno " << opened.systemError;
        port_ = std::move(opened.port);
        link_ = std::make_unique<test::RunningLink>(port_->path());
        ASSERT_TRUE(link_->ok());
        linkConnected.store(1);
    }
    void TearDown() override {
        // The link goes first because it was opened on the port's path; the base teardown then
        // clears the shared values.
        link_.reset();
        port_.reset();
        PageFixture::TearDown();
    }

    std::unique_ptr<sim::SimulatedPort> port_;
    std::unique_ptr<test::RunningLink> link_;
};

TEST_F(PageOverLink, ReadFillsTheEditBoxesWithTheDriversValues) {
    createPage(kModelRx12);
    page->onLinkUp();
    // Slot 4 is one of the fixed "---" boxes; typed text there must survive the read, showing that
    // the read fills only active entries.
    page->slotTexts[4] = "typed";  // a fixed slot the read never shows
    page->pushTexts();

    page->control<QPushButton>(ctl::kButtonMainRead)->click();

    // The streamed text is built only when the check fails, so front() is called only on a
    // non-empty vector.
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    const sim::ParamStore factory(kModelRx12);
    // Each entry active on RX12 must show the simulator's factory value, both in its edit box and
    // in the parameter table.
    for (int index = 0; index < kParamCount; ++index) {
        if (!pageEntryActive(kModelRx12, index)) continue;
        const int address = paramAddress(index);
        const QString expected = QString::number(factory.value(address));
        EXPECT_EQ(edit(pageSlot(index))->text(), expected) << address;
        EXPECT_EQ(paramTable(kModelRx12)[index].value, factory.value(address)) << address;
    }
    EXPECT_EQ(edit(4)->text(), "typed");
    EXPECT_EQ(page->paramsRead, 1);
    // After a read, all five buttons are on and cyclic polling is no longer paused.
    EXPECT_EQ(buttonStates(), (ButtonStates{true, true, true, true, true}));
    EXPECT_EQ(cyclicPaused.load(), 0);
}

}  // namespace
}  // namespace kovra::test
