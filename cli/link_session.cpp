/*
 * Holds the command line's single LinkSession in a file-scope optional. openSession builds hooks
 * for the first and released frames, then opens the port; on failure it prints the reason and
 * returns the matching exit code. closeSession records the closing speeds that the released-frame
 * hook reads, then closes the session and discards it.
 */
#include "cli/link_session.h"

#include <cstdio>
#include <optional>

#include "cli/english_strings.h"
#include "cli/exit_codes.h"
#include "link/language_index.h"
#include "link/link_session.h"
#include "link/motion_command.h"
#include "link/serial_link.h"
#include "link/wire_codec.h"

namespace kovra::cli {

namespace {

// Touched by the command's main thread only.
std::optional<LinkSession> session;
// The speeds that the closing frame without control bits keeps; set by closeSession.
MotionSettings closingMotion;

void storeMotion(const MotionSettings& motion) {
    storeMotionFrame(buildMotionCommand(motion.controlBits, motion.speed1, motion.speed2));
}

int exitCodeFor(OpenError error) {
    switch (error) {
        case OpenError::NotFound:
            return kExitPortNotFound;
        case OpenError::Busy:
            return kExitPortBusy;
        case OpenError::PermissionDenied:
            return kExitPermissionDenied;
        default:
            return kExitPortFailed;
    }
}

}  // namespace

int openSession(const std::string& port, const MotionSettings& motion,
                const WorkerContext& context) {
    LinkHooks hooks;
    // motion is captured by value, so the hook keeps the speeds after the caller's argument is
    // gone.
    hooks.storeFirstFrame = [motion] { storeMotion(motion); };
    hooks.storeReleasedFrame = [] {
        // Sends control bits 0 with the speeds from closingMotion. closeSession sets closingMotion
        // just before close runs, so the hook must only fire inside close.
        storeMotion(MotionSettings{0, closingMotion.speed1, closingMotion.speed2});
    };
    session.emplace(context, std::move(hooks));
    const OpenResult opened = session->open(port);
    if (opened.link == nullptr) {
        // The session is dropped on failure, so a later closeSession finds none and returns at
        // once.
        session.reset();
        const OpenFailureMessage why =
            openFailureMessage(opened, portPathFor(port), kLanguageEnglish);
        std::fprintf(stderr, "Could not connect to %s: %s\n", port.c_str(),
                     fillPlaceholders(englishString(why.stringId), why.arguments).c_str());
        return exitCodeFor(opened.error);
    }
    return kExitOk;
}

void closeSession(const MotionSettings& motion, const std::function<void()>& beforeEndOfLink) {
    if (!session) return;
    closingMotion = motion;
    session->close(beforeEndOfLink);
    session.reset();
}

}  // namespace kovra::cli
