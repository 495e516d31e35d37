// One link from opening to closing, in the order the driver relies on. The first motion command
// is stored before the send thread starts, so no empty frame is ever sent; the receive thread
// starts after the send thread's head start and first reads what the driver answered meanwhile.
// The close sends the frame without control bits, then the end-of-link frame, each for
// kClosingStep, and then nothing. The window, the command line, the benchmarks and the tests all
// open and close the link through it.
//
// Runs on the thread that owns the link (the user-interface thread in the window); open and close
// block for their waits.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "link/comm_worker.h"
#include "link/serial_link.h"

namespace kovra {

// The send thread runs alone this long before the receive thread starts.
inline constexpr std::chrono::microseconds kSenderHeadStart{1'000'000};
// Each closing frame (no control bits, then end of link) is repeated for this long.
inline constexpr std::chrono::microseconds kClosingStep{100'000};

struct LinkHooks {
    // Stores the first motion command. Required.
    std::function<void()> storeFirstFrame;
    // Runs after the head start, just before the receive thread starts (the window prepares its
    // pages here). May be empty.
    std::function<void()> beforeReceiver;
    // Stores the frame without control bits that the close starts with. Required.
    std::function<void()> storeReleasedFrame;
};

class LinkSession {
public:
    LinkSession(WorkerContext context, LinkHooks hooks,
                std::chrono::microseconds senderHeadStart = kSenderHeadStart);
    // Closes a link that is still open.
    ~LinkSession();
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;

    // Opens the port and starts both threads; on failure nothing is left open or running.
    OpenResult open(const std::string& portName);
    // The closing frames, then both threads stopped and the port closed. `beforeEndOfLink` runs
    // once the frame without control bits has gone out for kClosingStep (the log closes there).
    // Also runs its frames and waits when the threads are already gone (a write failure, a port
    // removal): they only delay then.
    void close(const std::function<void()>& beforeEndOfLink = {});

    bool isOpen() const { return open_; }

private:
    WorkerContext context_;
    LinkHooks hooks_;
    std::chrono::microseconds senderHeadStart_;
    bool open_ = false;
};

}  // namespace kovra
