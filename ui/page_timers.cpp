#include "ui/page_timers.h"

#include <QTimerEvent>

namespace kovra::ui {

void PageTimers::start(QObject* owner, const PageTimer& timer) {
    timers_[timer.id].start(static_cast<int>(timer.period.count()), owner);
}

void PageTimers::stop(int timerId) {
    const auto found = timers_.find(timerId);
    if (found != timers_.end()) found->second.stop();
}

void PageTimers::stopAll() {
    for (auto& [id, timer] : timers_) timer.stop();
}

bool PageTimers::isRunning(int timerId) const {
    const auto found = timers_.find(timerId);
    return found != timers_.end() && found->second.isActive();
}

std::optional<int> PageTimers::idOf(const QTimerEvent& event) const {
    for (const auto& [id, timer] : timers_) {
        if (timer.isActive() && timer.timerId() == event.timerId()) return id;
    }
    return std::nullopt;
}

}  // namespace kovra::ui
