// Message boxes answered through the test hook, and the worker threads' message service: a post
// returns at once and the box comes up later on the user-interface thread.
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <thread>

#include "resources/en/resource_ids.h"

namespace kovra::ui {
namespace {

struct ShownBox {
    QString caption;
    QString text;
    MessageButtons buttons;
    QThread* thread;
};

class MessageBoxTest : public testing::Test {
protected:
    void SetUp() override {
        setMessageBoxHook([this](const QString& caption, const QString& text, MessageButtons b) {
            shown.push_back({caption, text, b, QThread::currentThread()});
            return answer;
        });
    }
    void TearDown() override { setMessageBoxHook({}); }

    std::vector<ShownBox> shown;
    MessageAnswer answer = MessageAnswer::Ok;
};

TEST_F(MessageBoxTest, TextComesFromTheStringTableWithItsArguments) {
    answer = MessageAnswer::No;
    EXPECT_EQ(stringMessageBox(MessageButtons::YesNo, res::kStrConfirmWrite), MessageAnswer::No);
    answer = MessageAnswer::Ok;
    stringMessageBox(MessageButtons::Ok, res::kStrPortArrived, "ttyUSB0");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Kovra");
    EXPECT_EQ(shown[0].text, "Write parameters?");
    EXPECT_EQ(shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(shown[1].text, "ttyUSB0 is connected.");
    EXPECT_EQ(shown[1].buttons, MessageButtons::Ok);
}

TEST_F(MessageBoxTest, WorkerPostShowsOnTheUserInterfaceThread) {
    UiMessageService service;
    std::thread worker([&service] { service.postMessage(kMsgCommandTransmissionError); });
    worker.join();  // the post did not wait for any box
    EXPECT_TRUE(shown.empty());

    QDeadlineTimer deadline(5000);
    while (shown.empty() && !deadline.hasExpired()) QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].thread, QCoreApplication::instance()->thread());
    EXPECT_TRUE(shown[0].text.startsWith("A error occurred during command transmission.\n"));
    EXPECT_EQ(shown[0].buttons, MessageButtons::Ok);
}

}  // namespace
}  // namespace kovra::ui
