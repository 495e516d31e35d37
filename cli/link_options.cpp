/*
 * Collects what each cyclic-exchange command sets up alike. takeMotionOptions turns the three
 * switch flags and the two speeds into one MotionSettings. LoggedLink points its WorkerContext at
 * its own log, log flag and message sink, so the threads see the log only between openLog and
 * closeLog.
 */
#include "cli/link_options.h"

#include "cli/english_strings.h"
#include "link/comm_log.h"
#include "link/language_index.h"
#include "link/motion_command.h"
#include "link/wire_codec.h"

namespace kovra::cli {

MotionSettings takeMotionOptions(CliArgs& args) {
    MotionSettings motion;
    // Each flag ORs in its own bit, so any mix can be set; with none given, controlBits stays 0.
    if (args.flag("--operation")) motion.controlBits |= kControlOperation;
    if (args.flag("--brake-release")) motion.controlBits |= kControlBrakeRelease;
    if (args.flag("--error-reset")) motion.controlBits |= kControlErrorReset;
    motion.speed1 =
        static_cast<int16_t>(args.number("--speed1", -kMaxSpeedRpm, kMaxSpeedRpm).value_or(0));
    motion.speed2 =
        static_cast<int16_t>(args.number("--speed2", -kMaxSpeedRpm, kMaxSpeedRpm).value_or(0));
    return motion;
}

// The context keeps addresses of this object's members, which is why copying is deleted.
LoggedLink::LoggedLink() {
    context.retrieveLog = &retrieveLog_;
    context.log = &log_;
    context.messages = &messages;
}

bool LoggedLink::openLog(std::string folder, std::FILE* notices) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::string path;
    if (!log_.open(folder, &path)) {
        std::fprintf(stderr, "%s\n", logOpenFailureText(kLanguageEnglish, path).c_str());
        return false;
    }
    std::fprintf(notices, "Logging to %s\n", path.c_str());
    // The flag is set only after the file has opened, so the threads never write into a log that
    // failed to open.
    retrieveLog_ = 1;
    return true;
}

void LoggedLink::closeLog() {
    // The flag is cleared before the file closes, so the threads stop logging first.
    retrieveLog_ = 0;
    log_.close();
}

void TerminalMessages::postMessage(int stringId) {
    std::fprintf(stderr, "%s\n", englishString(stringId).c_str());
    linkLost = 1;
}

}  // namespace kovra::cli
