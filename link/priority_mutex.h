// A mutex whose holder runs, while a thread of higher priority waits for it, at that thread's
// priority. A normal thread holding a lock that the real-time send thread needs would otherwise
// be preempted by any other ready thread, and the send thread would wait for all of them.
#pragma once

#include <pthread.h>

namespace kovra {

class PriorityInheritingMutex {
public:
    PriorityInheritingMutex();
    ~PriorityInheritingMutex();
    PriorityInheritingMutex(const PriorityInheritingMutex&) = delete;
    PriorityInheritingMutex& operator=(const PriorityInheritingMutex&) = delete;

    void lock();
    void unlock();
    bool try_lock();

private:
    pthread_mutex_t mutex_;
};

}  // namespace kovra
