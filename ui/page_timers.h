// Window timers by id: each page owns its refresh timer; the window names their ids and periods.
//
// Ticks arrive on the user-interface thread as the owner's timer events, never while another
// handler or a busy wait runs there. Starting a running id restarts it with the new period.
#pragma once

#include <QBasicTimer>
#include <chrono>
#include <map>
#include <optional>

class QObject;
class QTimerEvent;

namespace kovra::ui {

struct PageTimer {
    int id;
    std::chrono::milliseconds period;
};

class PageTimers {
public:
    void start(QObject* owner, const PageTimer& timer);
    void stop(int timerId);
    void stopAll();
    bool isRunning(int timerId) const;
    // The period the timer runs with; nothing while it is stopped.
    std::optional<std::chrono::milliseconds> runningPeriod(int timerId) const;
    // The page timer id behind a timer event, if the event is one of ours.
    std::optional<int> idOf(const QTimerEvent& event) const;

private:
    struct Running {
        QBasicTimer timer;
        std::chrono::milliseconds period{0};
    };
    std::map<int, Running> timers_;
};

}  // namespace kovra::ui
