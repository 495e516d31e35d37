// The communication log: one "S" line per motion command written, one "R" line per valid
// telemetry frame decoded, each with the local time of day to the millisecond.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "link/language_index.h"
#include "link/wire_codec.h"

namespace kovra {

struct LogTime {
    unsigned hour, minute, second, millisecond;
};

LogTime logTimeNow();
// "Kovra_%Y%m%d%H%M%S.log" for the given local time.
std::string logFileName(const std::tm& localTime);
// "S,hh:mm:ss.mmm, 0x8C,control,speed1,speed2\n", the values taken back from the frame text.
std::string formatSendLine(const LogTime& time, std::string_view frameText);
// Milliseconds since midnight of every "S" line in a log's text, in file order: the send thread's
// own record of when each command went out.
std::vector<int32_t> sendLineTimesMs(std::string_view logText);
// The "R" line of the frame's type.
std::string formatTelemetryLine(const LogTime& time, const TelemetryFrame& frame);
// The message shown when the file cannot be opened, in the interface language, with the full path.
std::string logOpenFailureText(int32_t languageIndex, const std::string& path);

// Given every line the log writes, in the order of the file, while it is attached: what turns the
// exchange into rows as it happens sees exactly what a later reading of the file sees.
class LogLineTap {
public:
    virtual ~LogLineTap() = default;
    // `line` ends with its line feed. Called by the send and receive threads, one at a time.
    virtual void onLine(std::string_view line) = 0;
};

class CommLog {
public:
    ~CommLog();

    // Opens folder + logFileName(now): created if missing, continued at its end if present, other
    // writers denied. `folder` is used as given (it ends with "/"); it is never created.
    // Returns false on failure; `pathOut` receives the full path either way.
    bool open(const std::string& folder, std::string* pathOut = nullptr);
    // The same for a full path.
    bool openPath(const std::string& path);
    // Sets logOpen and tapOn to 0, then closes the file and lets the tap go, between the same
    // two lines.
    void close();
    // Attaches `tap` (not null) until close: lines are then formatted and given to it whether or
    // not the file is open.
    void attachTap(LogLineTap* tap);

    // Each writes one whole line in one write call; nothing when the file is not open.
    void writeSendLine(std::string_view frameText);
    void writeTelemetryLine(const TelemetryFrame& frame);

    // 1 while the file is open. Written by the user-interface thread (open, close); read by the
    // worker threads before every line.
    std::atomic<int32_t> logOpen{0};
    // 1 while a tap is attached. Written by the thread that attaches it and closes the log; read
    // by the worker threads before every line.
    std::atomic<int32_t> tapOn{0};

private:
    void writeLine(const std::string& line);

    std::mutex lock_;  // held around each line's write and around the close: no torn lines,
                       // no write to a closed file
    int fd_ = -1;      // guarded by lock_
    LogLineTap* tap_ = nullptr;  // guarded by lock_
};

}  // namespace kovra
