// Runs a step as a user whom permission bits bind: the tests run as root, which writes where an
// ordinary user cannot, so the refusals a user meets need such a user to show.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace kovra::test {

inline constexpr uid_t kNobody = 65534;

// The step's result (0 to 98) as the unprivileged user; nothing when no such user can be taken on.
inline std::optional<int> runUnprivileged(const std::function<int()>& step) {
    if (::geteuid() != 0) return step();
    constexpr int kNoUser = 99;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(kNoUser);
        ::_exit(step());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == kNoUser) {
        return std::nullopt;
    }
    return WEXITSTATUS(status);
}

}  // namespace kovra::test
