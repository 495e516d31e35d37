#include "link/buffered_link_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "link/serial_link.h"
#include "support/pty_pair.h"

namespace kovra {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class BufferedLinkReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        ASSERT_NE(openLink(pty.slavePath()).link, nullptr);
    }
    void TearDown() override { closeLink(); }

    std::string take(std::size_t count) {
        std::string text(count, '\0');
        text.resize(reader.readExact(text.data(), count));
        return text;
    }

    test::PtyPair pty;
    BufferedLinkReader reader;
};

// Everything that was waiting comes in one read; the requests after it are served in order from
// what that read brought, whatever their sizes, and nothing is lost between them.
TEST_F(BufferedLinkReaderTest, HandsOutWaitingCharactersInOrderWhateverTheRequestSizes) {
    const std::string stream = "#8C27\r#A10009096055\r$OK\r#A305DCFF0655\r";
    const std::vector<std::vector<std::size_t>> requestSizes = {
        {1, 2, 3, 1, 2, 11, 1, 3, 1, 2, 11},  // the framing's own reads
        {stream.size()},                      // all at once
        {5, 30, 4},                           // across frame boundaries
    };
    for (const auto& sizes : requestSizes) {
        pty.send(stream);
        std::string received;
        for (const std::size_t size : sizes) received += take(size);
        EXPECT_EQ(received, stream) << sizes.size() << " requests";
    }
}

// A frame whose rest is still on its way waits for it, as a read of the link itself does; one
// cut short by the bound hands out what came, and nothing of it later.
TEST_F(BufferedLinkReaderTest, WaitsForTheRestOfAFrameWithinTheReadBound) {
    pty.send("#A1000");
    std::thread driver([this] {
        std::this_thread::sleep_for(100ms);
        pty.send("9096055\r#8C");
    });
    EXPECT_EQ(take(1), "#");
    EXPECT_EQ(take(13), "A10009096055\r");
    driver.join();

    const auto start = Clock::now();
    EXPECT_EQ(take(6), "#8C");
    EXPECT_GE(Clock::now() - start, 900ms);
    pty.send("27\r");
    EXPECT_EQ(take(3), "27\r");
}

}  // namespace
}  // namespace kovra
