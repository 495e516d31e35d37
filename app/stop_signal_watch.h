// SIGTERM, SIGHUP and SIGINT (a kill, a logout, Ctrl-C in the terminal that started the program)
// end the program as the user closing its window does: the link closes with its frames, the
// profile is written, and the exit code is 0. The handler only writes the signal's number to a
// pipe; the user-interface thread reads it there and acts between two events.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace kovra {

class StopSignalWatch : public QObject {
public:
    // `onStop` runs on the user-interface thread, once, for the first of the signals. Signals
    // that come before the event loop runs wait in the pipe until it does.
    explicit StopSignalWatch(std::function<void()> onStop);

private:
    std::function<void()> onStop_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool stopped_ = false;
};

}  // namespace kovra
