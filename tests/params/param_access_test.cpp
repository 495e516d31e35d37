// The three transactions against a scripted driver on a pseudo-terminal, over the real link with
// its send and receive threads running as they do while the program is connected.
#include "params/param_access.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <thread>

#include "link/comm_worker.h"
#include "link/link_flags.h"
#include "link/motion_command.h"
#include "link/serial_link.h"
#include "params/param_frames.h"
#include "params/param_reply_parser.h"
#include "resources/en/resource_ids.h"
#include "support/fake_param_driver.h"
#include "support/fake_param_page.h"
#include "support/running_link.h"

namespace kovra {
namespace {

using namespace std::chrono_literals;
using Requests = std::vector<std::string>;

// Replies the reply parser takes as a write accepted, a write refused and a read refused; in its
// cases the '*' or '/' before the line end is what tells acceptance from refusal.
constexpr const char* kWriteOk = "$00W17*\r";
constexpr const char* kWriteNg = "$00W17/\r";
constexpr const char* kReadNg = "$00R12/\r";

// Builds a read acknowledgement carrying value as four upper-case hex digits, followed by a pair
// the parser does not examine. For 1030 the reply is "$00R0406zz*\r", twelve characters, well
// inside the buffer for values up to 0xFFFF.
std::string readOk(int value) {
    char reply[16];
    std::snprintf(reply, sizeof reply, "$00R%04Xzz*\r", static_cast<unsigned>(value));
    return reply;
}

// Indexes into a request as the frame builders lay it out: "$00R001E02*\r" has its kind 'R' at
// index 3 and the address digits "001E" at 4 to 7, so requestAddress gives 30. The initialise
// request, a write to address 21, reads as kind 'W' and address 21.
char requestKind(const std::string& request) { return request[3]; }
int requestAddress(const std::string& request) {
    return std::stoi(request.substr(4, 4), nullptr, 16);
}

// A driver whose parameter at address a holds 1000 + a and that accepts every write.
std::string healthyReply(const std::string& request) {
    // Every write, the initialise request included, is accepted; a read of address 30 gets
    // readOk(1030).
    if (requestKind(request) == 'W') return kWriteOk;
    return readOk(1000 + requestAddress(request));
}

// Collects the selected addresses in table order, the order the transactions are expected to send
// them, so lists built here compare element by element with the driver's log.
std::vector<int> addressesWhere(ModelKind model, bool (*selected)(ModelKind, int)) {
    std::vector<int> addresses;
    for (int index = 0; index < kParamCount; ++index) {
        if (selected(model, index)) addresses.push_back(paramAddress(index));
    }
    return addresses;
}

Requests readRequestsFor(const std::vector<int>& addresses) {
    Requests requests;
    for (int address : addresses) requests.push_back(buildReadRequest(address));
    return requests;
}

// An entry counts only when its flag is exactly 1.
bool readable(ModelKind model, int index) { return paramTable(model)[index].readFlag == 1; }
bool shown(ModelKind model, int index) { return paramTable(model)[index].showFlag == 1; }

// Each test gets a new pseudo-terminal pair, a link with its threads running on one end, and a
// fake page. Each test starts the driver itself so that it can script its own replies.
class ParamAccess : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty_.ok());
        // Table values are shared state, so they are cleared before and after each test.
        test::clearParamValues();
        link_ = std::make_unique<test::RunningLink>(pty_.slavePath());
        ASSERT_TRUE(link_->ok());
        // Slots 4 to 6 hold addresses 34 to 36. Marking them "---" and copying the slot texts into
        // the edit boxes lets the tests check that those boxes are never overwritten.
        page_.slotTexts[4] = page_.slotTexts[5] = page_.slotTexts[6] = "---";
        page_.editBoxes = page_.slotTexts;
    }
    void TearDown() override {
        link_.reset();
        driver_.reset();
        // The pause flag is shared too, and is reset so that a test which failed mid-transaction
        // cannot leave the next test paused.
        cyclicPaused.store(0);
        test::clearParamValues();
    }

    void startDriver(test::FakeParamDriver::Responder responder) {
        // Replacing driver_ gives each case of a looping test a fresh request log, which the
        // request counts rely on.
        driver_ = std::make_unique<test::FakeParamDriver>(pty_, std::move(responder));
    }

    // Every transaction ends the same way, whatever happened in it.
    void expectEpilogue(bool writeAndInitializeEnabled) {
        // The pause flag back at 0, no message box shown while it was set, and the reply slot back
        // at kParamReplyNone show that the transaction released both, whatever path it ended on.
        EXPECT_EQ(cyclicPaused.load(), 0);
        EXPECT_EQ(page_.messagesWhilePaused, 0) << "a message box held the exchange paused";
        EXPECT_EQ(paramReplyStatus.load(), kParamReplyNone);
        for (ParamButton button :
             {ParamButton::Read, ParamButton::FileRead, ParamButton::FileSave}) {
            EXPECT_TRUE(page_.buttons[button]) << static_cast<int>(button);
        }
        // Callers pass false only after a Read that stopped early, which leaves Write and
        // Initialize disabled; every other ending checked in this file expects them enabled.
        EXPECT_EQ(page_.buttons[ParamButton::Write], writeAndInitializeEnabled);
        EXPECT_EQ(page_.buttons[ParamButton::Initialize], writeAndInitializeEnabled);
    }

    // Declared first so it is destroyed last, after the link and driver that use its two ends.
    test::PtyPair pty_;
    std::unique_ptr<test::FakeParamDriver> driver_;
    std::unique_ptr<test::RunningLink> link_;
    test::FakeParamPage page_;
};

TEST_F(ParamAccess, ReadFetchesEveryReadableEntryInOrderWithTheCyclicExchangePaused) {
    // Address 40 answers with its eleventh character not "*", address 149 with the largest word.
    startDriver([](const std::string& request) -> std::string {
        if (requestAddress(request) == 40) return "$00R0028zz#\r";
        if (requestAddress(request) == 149) return readOk(0xFFFF);
        return healthyReply(request);
    });
    // A value planted at address 40 beforehand, and typed text in its slot 10, show what a
    // malformed reply leaves behind.
    paramTable(kModelRx11)[paramIndexOfAddress(40)].value = 4242;
    page_.editBoxes[10] = "typed";
    std::this_thread::sleep_for(60ms);  // let the cyclic exchange run before the transaction

    EXPECT_EQ(readAllParams(page_, kModelRx11), TransactionResult::Completed);
    std::this_thread::sleep_for(100ms);  // and again after it

    // Every readable RX11 entry is requested once, in table order; the 82 requests match the
    // readable count the table tests find for RX11.
    EXPECT_EQ(driver_->requests(), readRequestsFor(addressesWhere(kModelRx11, readable)));
    EXPECT_EQ(driver_->requests().size(), 82u);
    const ParamTable table = paramTable(kModelRx11);
    EXPECT_EQ(table[paramIndexOfAddress(30)].value, 1030);
    EXPECT_EQ(table[paramIndexOfAddress(40)].value, 4242);  // a garbled reply changes nothing
    EXPECT_EQ(table[paramIndexOfAddress(41)].value, 1041);
    EXPECT_EQ(table[paramIndexOfAddress(35)].value, 0);  // not readable
    // 0xFFFF arrives as 65535 rather than -1, so the read value is taken as unsigned.
    EXPECT_EQ(table[paramIndexOfAddress(149)].value, 65535);
    EXPECT_EQ(page_.editBoxes[0], "1030");
    EXPECT_EQ(page_.editBoxes[4], "---");     // "Non configurable" never shows a value
    EXPECT_EQ(page_.editBoxes[10], "typed");  // the garbled reply leaves the typed text
    EXPECT_EQ(page_.editBoxes[11], "1041");
    // Slot 22 holds address 130 and slot 37 holds address 145, so their boxes show 1130 and 1145.
    EXPECT_EQ(page_.editBoxes[22], "1130");
    EXPECT_EQ(page_.editBoxes[37], "1145");
    EXPECT_TRUE(page_.messages.empty());
    // Only a Read that completes counts in paramsRead; the stopped reads below leave it at 0.
    EXPECT_EQ(page_.paramsRead, 1);
    expectEpilogue(true);

    const std::string traffic = driver_->traffic();
    // In the driver's traffic record 'P' marks parameter requests and 'M' marks motion commands.
    // An 'M' before the first request shows the exchange ran beforehand. The first 'M' after the
    // first request being the first one after the last request shows none fell between them. An
    // 'M' after the last request shows the exchange resumed.
    const std::size_t firstRequest = traffic.find('P');
    const std::size_t lastRequest = traffic.rfind('P');
    EXPECT_NE(traffic.find('M'), std::string::npos);
    EXPECT_LT(traffic.find('M'), firstRequest);
    EXPECT_EQ(traffic.find('M', firstRequest), traffic.find('M', lastRequest))
        << "motion commands went out during the transaction";
    EXPECT_NE(traffic.find('M', lastRequest), std::string::npos) << "the exchange did not resume";
}

TEST_F(ParamAccess, ReadStopsAtTheFirstRefusalOrSilence) {
    struct Case {
        int failingAddress;
        std::string reply;
        TransactionResult result;
        ParamMessage message;
    };
    // An empty reply, as for address 31, leaves the request unanswered, and the transaction
    // reports a time-out.
    const Case cases[] = {
        {33, kReadNg, TransactionResult::RefusedByDriver, {res::kStrParamReadNg, 33}},
        {31, "", TransactionResult::TimedOut, {res::kStrReadTimeout}},
        // A write acknowledgement is no answer to a read: it sets nothing recognisable here.
        {32, "$00W18*\r", TransactionResult::TimedOut, {res::kStrReadTimeout}},
    };
    for (const Case& c : cases) {
        startDriver([&c](const std::string& request) {
            return requestAddress(request) == c.failingAddress ? c.reply : healthyReply(request);
        });
        // A fresh page per case, so each case's messages and counters start empty.
        page_ = test::FakeParamPage();
        EXPECT_EQ(readAllParams(page_, kModelRx12), c.result) << c.failingAddress;
        // Addresses 30 up to the failing one are all readable on RX12 and sent in order, and the
        // failing request is the last one sent. For 33 that is 30, 31, 32 and 33, four requests,
        // which is 33 - 29.
        EXPECT_EQ(driver_->requests().size(), static_cast<std::size_t>(c.failingAddress - 29));
        ASSERT_EQ(page_.messages.size(), 1u);
        EXPECT_EQ(page_.messages[0], c.message);
        // Address 30 comes before every failing address, so its value reached slot 0 before the
        // stop.
        EXPECT_EQ(page_.editBoxes[0], "1030");  // what was read before the stop stays
        EXPECT_EQ(page_.paramsRead, 0);
        expectEpilogue(false);
    }
}

TEST_F(ParamAccess, WriteRefusesBadTextsBeforeSendingAnything) {
    struct Case {
        ModelKind model;
        int slot;
        std::string text;
        TransactionResult result;
        ParamMessage message;
    };
    // Slot s holds address 30 + s up to slot 21, and slot 37 holds address 145. Texts with
    // anything but digits and a leading minus are refused as characters. Numbers outside the
    // model's bounds are refused with the parsed value, which saturates: "99999999999" is reported
    // as 2147483647.
    const Case cases[] = {
        {kModelRx11,
         0,
         " 12",
         TransactionResult::TextHasCharacters,
         {res::kStrParamHasCharacters, 30}},
        {kModelRx11,
         3,
         "1.5",
         TransactionResult::TextHasCharacters,
         {res::kStrParamHasCharacters, 33}},
        {kModelRx11,
         37,
         "+5",
         TransactionResult::TextHasCharacters,
         {res::kStrParamHasCharacters, 145}},
        {kModelRx11,
         0,
         "-1",
         TransactionResult::ValueOutOfRange,
         {res::kStrParamOutOfRange, 30, -1}},
        {kModelRx11,
         1,
         "201",
         TransactionResult::ValueOutOfRange,
         {res::kStrParamOutOfRange, 31, 201}},
        {kModelRx11,
         20,
         "99999999999",
         TransactionResult::ValueOutOfRange,
         {res::kStrParamOutOfRange, 50, 2147483647}},
        {kModelRx12,
         20,
         "501",
         TransactionResult::ValueOutOfRange,
         {res::kStrParamOutOfRange, 50, 501}},
        {kModelRx12,
         9,
         "128",
         TransactionResult::ValueOutOfRange,
         {res::kStrParamOutOfRange, 39, 128}},
        {kModelRx12,
         9,
         "id",
         TransactionResult::TextHasCharacters,
         {res::kStrParamHasCharacters, 39}},
    };
    // Started once, since no case should send it anything.
    startDriver(healthyReply);
    for (const Case& c : cases) {
        // Each case starts from a default page, so only its own box holds a bad text.
        page_ = test::FakeParamPage();
        page_.editBoxes[c.slot] = c.text;
        EXPECT_EQ(writeAllParams(page_, c.model), c.result) << c.text;
        ASSERT_EQ(page_.messages.size(), 1u) << c.text;
        EXPECT_EQ(page_.messages[0], c.message) << c.text;
        // The driver keeps getting commands while the message waits for OK.
        EXPECT_EQ(page_.messagesWhilePaused, 0) << c.text;
        expectEpilogue(true);
    }
    // Gives any request that did go out time to reach the driver before its log is checked.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(driver_->requests().empty());
}

TEST_F(ParamAccess, WriteSendsTheActiveEntriesOnly) {
    // Address 33's acknowledgement is garbled, which still counts as accepted.
    startDriver([](const std::string& request) -> std::string {
        return requestAddress(request) == 33 ? "$00W17#\r" : kWriteOk;
    });
    // "-0" and the empty text both become 0, and "007" becomes 7.
    page_.editBoxes[0] = "-0";
    page_.editBoxes[1] = "007";
    page_.editBoxes[2] = "";
    page_.editBoxes[9] = "not a number";  // RX11 has no parameter 39 to check or send
    page_.editBoxes[20] = "7000";
    page_.editBoxes[37] = "6999";

    EXPECT_EQ(writeAllParams(page_, kModelRx11), TransactionResult::Completed);

    // The expected frames are built from the table after the write, so the comparison also checks
    // that each box's value was stored as it was sent.
    Requests expected;
    const ParamTable table = paramTable(kModelRx11);
    for (int address : addressesWhere(kModelRx11, pageEntryActive)) {
        expected.push_back(buildWriteRequest(address, table[paramIndexOfAddress(address)].value));
    }
    EXPECT_EQ(driver_->requests(), expected);
    // RX11's 38 slots less the four inactive addresses 34, 35, 36 and 39 leave 34 writes; with 39
    // skipped, address 50 is the seventeenth, index 16.
    EXPECT_EQ(expected.size(), 34u);
    EXPECT_EQ(table[paramIndexOfAddress(31)].value, 7);
    EXPECT_EQ(expected[0], buildWriteRequest(30, 0));
    EXPECT_EQ(expected[1], buildWriteRequest(31, 7));
    EXPECT_EQ(expected[2], buildWriteRequest(32, 0));
    EXPECT_EQ(expected[16], buildWriteRequest(50, 7000));
    EXPECT_EQ(expected[33], buildWriteRequest(145, 6999));
    // One confirmation is asked, and the declined case below shows nothing is sent without it.
    EXPECT_EQ(page_.questions, std::vector<int>{res::kStrConfirmWrite});
    EXPECT_TRUE(page_.messages.empty());
    expectEpilogue(true);
}

TEST_F(ParamAccess, WriteStopsAtTheFirstRefusalOrSilence) {
    struct Case {
        std::string replyFor39;
        TransactionResult result;
        ParamMessage message;
    };
    // A refusal names the address and the value sent; a reply with another write code sets
    // nothing, so the transaction waits until it times out.
    const Case cases[] = {
        {kWriteNg, TransactionResult::RefusedByDriver, {res::kStrParamWriteNg, 39, 127}},
        {"$00W18*\r", TransactionResult::TimedOut, {res::kStrWriteTimeout}},
    };
    for (const Case& c : cases) {
        startDriver([&c](const std::string& request) {
            return requestAddress(request) == 39 ? c.replyFor39 : std::string(kWriteOk);
        });
        page_ = test::FakeParamPage();
        // 127 is RX12's largest value for address 39, so the text passes the checks and the
        // request goes out.
        page_.editBoxes[9] = "127";
        EXPECT_EQ(writeAllParams(page_, kModelRx12), c.result);
        // 30 to 33, 37, 38, then 39, where it stopped.
        const Requests requests = driver_->requests();
        ASSERT_EQ(requests.size(), 7u);
        EXPECT_EQ(requests.back(), buildWriteRequest(39, 127));
        ASSERT_EQ(page_.messages.size(), 1u);
        EXPECT_EQ(page_.messages[0], c.message);
        // Unlike a failed Read, a failed Write leaves Write and Initialize enabled.
        expectEpilogue(true);
    }
}

TEST_F(ParamAccess, InitializeReadsBackThePageEntriesEvenAfterARefusal) {
    startDriver([](const std::string& request) -> std::string {
        // The driver refuses the initialise request itself but answers reads normally.
        if (request == kInitializeRequest) return kWriteNg;
        return healthyReply(request);
    });
    // Slot 9, address 39, is marked as having no value on the page.
    page_.slotTexts[9] = page_.editBoxes[9] = "---";

    EXPECT_EQ(initializeParams(page_, kModelRx11), TransactionResult::Completed);

    // After the initialise request every shown entry is read back, readable or not: 38 shown
    // entries plus the initialise request make 39.
    Requests expected = readRequestsFor(addressesWhere(kModelRx11, shown));
    expected.insert(expected.begin(), std::string(kInitializeRequest));
    EXPECT_EQ(driver_->requests(), expected);
    EXPECT_EQ(expected.size(), 39u);
    // Entries without a value on the page are read into the table but not shown.
    EXPECT_EQ(paramTable(kModelRx11)[paramIndexOfAddress(39)].value, 1039);
    EXPECT_EQ(page_.editBoxes[9], "---");
    EXPECT_EQ(page_.editBoxes[5], "---");
    EXPECT_EQ(page_.editBoxes[8], "1038");
    EXPECT_EQ(page_.editBoxes[37], "1145");
    EXPECT_TRUE(page_.messages.empty());
    // The read-back does not count as a completed Read.
    EXPECT_EQ(page_.paramsRead, 0);
    expectEpilogue(true);
}

TEST_F(ParamAccess, DeclinedQuestionsTouchNothing) {
    startDriver(healthyReply);
    // Every question is answered no, and Write starts disabled, to show that a declined
    // transaction leaves the buttons as they were.
    page_.answerYes = false;
    page_.buttons[ParamButton::Write] = false;
    EXPECT_EQ(writeAllParams(page_, kModelRx12), TransactionResult::Declined);
    EXPECT_EQ(initializeParams(page_, kModelRx12), TransactionResult::Declined);
    EXPECT_EQ(page_.questions,
              (std::vector<int>{res::kStrConfirmWrite, res::kStrConfirmInitialize}));
    EXPECT_FALSE(page_.buttons[ParamButton::Write]);
    EXPECT_TRUE(page_.buttons[ParamButton::Initialize]);
    EXPECT_TRUE(page_.messages.empty());
    // Waits as above before checking that no request went out.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(driver_->requests().empty());
}

TEST_F(ParamAccess, InitializeWithoutAnAnswerReportsItsOwnTimeOut) {
    startDriver([](const std::string&) { return std::string(); });
    EXPECT_EQ(initializeParams(page_, kModelRx11), TransactionResult::TimedOut);
    // With no answer to the initialise request, no read-back follows.
    EXPECT_EQ(driver_->requests(), Requests{std::string(kInitializeRequest)});
    ASSERT_EQ(page_.messages.size(), 1u);
    EXPECT_EQ(page_.messages[0], ParamMessage(res::kStrInitializeTimeout));
    expectEpilogue(true);
}

// Without a link no request can be written; each transaction names its own failure.
TEST(ParamAccessWithoutLink, TransmissionFailuresAreReported) {
    // A plain test outside the fixture, so no link has been opened.
    ASSERT_EQ(activeLink, nullptr);
    const struct {
        TransactionResult (*run)(ParamPage&, ModelKind);
        int message;
        bool writeAndInitializeEnabled;
    } cases[] = {
        {readAllParams, res::kStrParamReadSendError, false},
        {writeAllParams, res::kStrCommandSendError, true},
        {initializeParams, res::kStrParamInitSendError, true},
    };
    for (const auto& c : cases) {
        test::FakeParamPage page;
        EXPECT_EQ(c.run(page, kModelRx11), TransactionResult::TransmissionFailed);
        ASSERT_EQ(page.messages.size(), 1u);
        EXPECT_EQ(page.messages[0].stringId, c.message);
        EXPECT_EQ(page.messagesWhilePaused, 0) << c.message;
        EXPECT_EQ(cyclicPaused.load(), 0);
        EXPECT_EQ(page.buttons[ParamButton::Write], c.writeAndInitializeEnabled);
        EXPECT_TRUE(page.buttons[ParamButton::Read]);
    }
    // No TearDown runs for a plain test, so the table values are cleared here.
    test::clearParamValues();
}

}  // namespace
}  // namespace kovra
