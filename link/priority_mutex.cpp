/*
 * Wraps a pthread mutex set to the priority-inheritance protocol; lock, unlock and try_lock carry
 * the standard names, so std::lock_guard and std::unique_lock can hold it.
 */
#include "link/priority_mutex.h"

namespace kovra {

PriorityInheritingMutex::PriorityInheritingMutex() {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
    pthread_mutex_init(&mutex_, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

PriorityInheritingMutex::~PriorityInheritingMutex() { pthread_mutex_destroy(&mutex_); }

void PriorityInheritingMutex::lock() { pthread_mutex_lock(&mutex_); }

void PriorityInheritingMutex::unlock() { pthread_mutex_unlock(&mutex_); }

// Any nonzero result, busy or otherwise, reads as not taken.
bool PriorityInheritingMutex::try_lock() { return pthread_mutex_trylock(&mutex_) == 0; }

}  // namespace kovra
