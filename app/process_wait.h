// Waiting for another process to end: by a pid file descriptor, or, on kernels without
// pidfd_open (before Linux 5.3), by looking at the process every kProcessPollInterval.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>

namespace kovra {

// How long a restarted instance waits for the previous one to write the profile and end.
inline constexpr std::chrono::milliseconds kRestartWaitTimeout{10000};
// How often the process is looked at where the kernel cannot hand out a pid file descriptor.
inline constexpr std::chrono::milliseconds kProcessPollInterval{50};

enum class ProcessWait { Ended, TimedOut, NotWaitable };

// Ended also when the process has ended before the call; NotWaitable when the pid cannot name a
// process or the process cannot be watched.
ProcessWait waitForProcessEnd(uint32_t pid, std::chrono::milliseconds timeout);

// The pidfd_open call: a descriptor, or -1 with errno set. Tests put a kernel without it in its
// place; nullptr restores the real call.
using PidfdOpen = int (*)(pid_t pid);
void setPidfdOpenForTesting(PidfdOpen open);

}  // namespace kovra
