// The driver's side of parameter access on a pseudo-terminal: a thread that splits what the link
// writes into motion commands and parameter requests, and answers each request with whatever the
// test's responder returns for it (an empty answer is silence). A second responder, when given,
// answers the motion commands the same way.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/pty_pair.h"

namespace kovra::test {

class FakeParamDriver {
public:
    using Responder = std::function<std::string(const std::string& request)>;

    FakeParamDriver(const PtyPair& pty, Responder responder, Responder motionResponder = {})
        : pty_(pty),
          responder_(std::move(responder)),
          motionResponder_(std::move(motionResponder)),
          thread_([this] { run(); }) {}
    ~FakeParamDriver() {
        running_.store(false);
        thread_.join();
    }
    FakeParamDriver(const FakeParamDriver&) = delete;
    FakeParamDriver& operator=(const FakeParamDriver&) = delete;

    // Every parameter request so far, in arrival order.
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> hold(lock_);
        return requests_;
    }
    // One letter per frame in arrival order: "M" a motion command, "P" a parameter request.
    std::string traffic() const {
        std::lock_guard<std::mutex> hold(lock_);
        return traffic_;
    }
    // Every frame so far, motion commands and parameter requests, in arrival order.
    std::vector<std::string> frames() const {
        std::lock_guard<std::mutex> hold(lock_);
        return frames_;
    }

private:
    static constexpr std::size_t kMotionFrameLength = 18;

    void run() {
        std::string pending;
        while (running_.load()) {
            pending += pty_.receive(64, std::chrono::milliseconds(5));
            while (takeFrame(pending)) {
            }
        }
    }

    // Takes one whole frame off the front of `pending`; false when it holds none yet.
    bool takeFrame(std::string& pending) {
        if (pending.empty()) return false;
        if (pending.front() == '#') {
            if (pending.size() < kMotionFrameLength) return false;
            const std::string command = pending.substr(0, kMotionFrameLength);
            record('M', command);
            pending.erase(0, kMotionFrameLength);
            if (motionResponder_) {
                const std::string reply = motionResponder_(command);
                if (!reply.empty()) pty_.send(reply);
            }
            return true;
        }
        if (pending.front() == '$') {
            const std::size_t end = pending.find('\r');
            if (end == std::string::npos) return false;
            const std::string request = pending.substr(0, end + 1);
            pending.erase(0, end + 1);
            record('P', request);
            const std::string reply = responder_(request);
            if (!reply.empty()) pty_.send(reply);
            return true;
        }
        pending.erase(0, 1);  // noise between frames
        return true;
    }

    void record(char kind, const std::string& frame) {
        std::lock_guard<std::mutex> hold(lock_);
        traffic_ += kind;
        frames_.push_back(frame);
        if (kind == 'P') requests_.push_back(frame);
    }

    const PtyPair& pty_;
    Responder responder_;        // called on the driver thread only
    Responder motionResponder_;  // the same; may be empty
    mutable std::mutex lock_;    // guards requests_, traffic_ and frames_
    std::vector<std::string> requests_;
    std::vector<std::string> frames_;
    std::string traffic_;
    std::atomic<bool> running_{true};  // written by the test thread, read by the driver thread
    std::thread thread_;               // last: starts once everything it uses exists
};

}  // namespace kovra::test
