/*
 * Keeps one QBasicTimer per page timer id in a map, started against the owning object so that
 * ticks arrive as its timer events, which idOf maps back to ids.
 */
#include "ui/page_timers.h"

#include <QTimerEvent>

namespace kovra::ui {

void PageTimers::start(QObject* owner, const PageTimer& timer) {
    // operator[] adds an entry for a new id; for a known id QBasicTimer::start restarts the
    // running timer.
    Running& running = timers_[timer.id];
    running.timer.start(static_cast<int>(timer.period.count()), owner);
    running.period = timer.period;
}

void PageTimers::stop(int timerId) {
    const auto found = timers_.find(timerId);
    if (found != timers_.end()) found->second.timer.stop();
}

void PageTimers::stopAll() {
    // Entries stay in the map, so a stopped id is still known and can be started again.
    for (auto& [id, running] : timers_) running.timer.stop();
}

bool PageTimers::isRunning(int timerId) const {
    const auto found = timers_.find(timerId);
    return found != timers_.end() && found->second.timer.isActive();
}

std::optional<std::chrono::milliseconds> PageTimers::runningPeriod(int timerId) const {
    if (!isRunning(timerId)) return std::nullopt;
    return timers_.at(timerId).period;
}

std::optional<int> PageTimers::idOf(const QTimerEvent& event) const {
    for (const auto& [id, running] : timers_) {
        if (running.timer.isActive() && running.timer.timerId() == event.timerId()) return id;
    }
    return std::nullopt;
}

}  // namespace kovra::ui
