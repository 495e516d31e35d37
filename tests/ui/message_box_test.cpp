// Message boxes answered through the test hook, and the worker threads' message service: a post
// returns at once and the box comes up later on the user-interface thread.
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <functional>
#include <thread>

#include "resources/en/resource_ids.h"
#include "ui/busy_wait.h"

namespace kovra::ui {
namespace {

// One record per box the hook received, including the thread that asked for it.
struct ShownBox {
    QString caption;
    QString text;
    MessageButtons buttons;
    QThread* thread;
};

class MessageBoxTest : public testing::Test {
protected:
    // The hook stands in for a real box and returns whatever answer the test has set. TearDown
    // clears it, so RealMessageBox, which has no fixture, shows real boxes.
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
    // The text is looked up by id and formatted with any arguments; the caption is "Kovra" for
    // both boxes.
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
    std::thread worker([&service] { service.postMessage(res::kStrCommandSendError); });
    // Nothing is shown yet, so the post neither blocked nor showed the box on the worker thread.
    worker.join();  // the post did not wait for any box
    EXPECT_TRUE(shown.empty());

    QDeadlineTimer deadline(5000);
    while (shown.empty() && !deadline.hasExpired()) QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].thread, QCoreApplication::instance()->thread());
    EXPECT_TRUE(shown[0].text.startsWith("A error occurred during command transmission.\n"));
    EXPECT_EQ(shown[0].buttons, MessageButtons::Ok);
}

// Real boxes, each closed by its first button as soon as it is up.
TEST(RealMessageBox, IconFitsTheMessageAndThePointerIsAnArrowWhileABusyWaitHoldsTheThread) {
    QWidget window;
    // Holds the wait pointer over the window for the whole loop.
    const BusyWait busy(&window);
    const struct {
        std::function<void()> show;
        QMessageBox::Icon icon;
    } cases[] = {
        {[] { messageBox("Could not connect to selected COM port."); }, QMessageBox::Warning},
        {[] { messageBox("Write parameters?", MessageButtons::YesNo); }, QMessageBox::Question},
        {[] { informationBox("ttyUSB0 is connected."); }, QMessageBox::Information},
    };
    for (const auto& c : cases) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        Qt::CursorShape pointer = Qt::BlankCursor;
        // Each box blocks until a button is clicked, so this zero-delay timer runs inside the
        // box's own event loop. The ASSERT there leaves only the lambda.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            pointer = QApplication::overrideCursor()->shape();
            box->buttons().constFirst()->click();
        });
        c.show();
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(pointer, Qt::ArrowCursor);
        // Once the box closes, the busy wait's pointer is back.
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
}

}  // namespace
}  // namespace kovra::ui
