// The two worker threads of an open link: the send thread repeats the motion command every
// 20 ms; the receive thread splits the driver's stream into frames and stores what they carry.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "link/byte_reader.h"
#include "link/timing.h"

namespace kovra {

class CommLog;
class MessageService;

// When one send cycle started (before the frame was copied) and when its frame was handed to the
// line (the write call).
struct SendStamps {
    LinkClock::time_point cycleStart;
    LinkClock::time_point writeCall;
};

struct WorkerContext {
    // The "Retrieve log" check box as last read (0 or 1); read on every frame. May be null.
    const std::atomic<int32_t>* retrieveLog = nullptr;
    CommLog* log = nullptr;
    // Shows message 123 when a frame cannot be written. May be null (then nothing is shown).
    MessageService* messages = nullptr;
    // Reads a parameter reply after its "$" and sets the reply slot; null drops the reply.
    std::function<void(ByteReader&)> paramReplyParser;
    // The waveform capture step, run after every "#A6" header; null when there is none.
    std::function<void()> captureStep;
    // Called on the send thread after every frame written whole, for measurements; may be empty.
    std::function<void(const SendStamps&)> sendObserver;
};

// Create the send thread (real-time priority where allowed) and the receive thread. The caller
// sets txRunning / rxRunning to 1 first.
void startSender(const WorkerContext& context);
void startReceiver(const WorkerContext& context);
// Pauses and ends both threads, waits for them, then closes the link.
void stopWorkers();

}  // namespace kovra
