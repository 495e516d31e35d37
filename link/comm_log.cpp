#include "link/comm_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace kovra {

namespace {

// Appends printf-formatted text; a log line never comes near the buffer size.
[[gnu::format(printf, 2, 3)]] void appendFormatted(std::string& text, const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length > 0) text.append(buffer, std::min<std::size_t>(length, sizeof buffer - 1));
}

std::string linePrefix(char kind, const LogTime& time) {
    std::string line;
    appendFormatted(line, "%c,%02u:%02u:%02u.%03u, ", kind, time.hour, time.minute, time.second,
                    time.millisecond);
    return line;
}

void appendBits(std::string& line, uint16_t word, int bitCount) {
    for (int bit = 0; bit < bitCount; ++bit) appendFormatted(line, ",%d", (word >> bit) & 1);
}

// Units of the log: the quotient is taken in single precision, as the values were always shown.
double hundredths(uint16_t word) { return static_cast<float>(word) / 100.0f; }
double tenths(uint16_t word) { return static_cast<float>(word) / 10.0f; }

constexpr const char* kOpenFailureEnglish =
    "Failed to open log file. \n\nThe file below could not be created. \n";
constexpr const char* kOpenFailureJapanese =
    "ログファイルのオープンに失敗しました。\n\n下記のファイルを作成できませんでした。\n";

}  // namespace

LogTime logTimeNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return LogTime{static_cast<unsigned>(local.tm_hour), static_cast<unsigned>(local.tm_min),
                   static_cast<unsigned>(local.tm_sec),
                   static_cast<unsigned>(now.tv_nsec / 1'000'000)};
}

std::string logFileName(const std::tm& localTime) {
    char name[64];
    const std::size_t length =
        std::strftime(name, sizeof name, "Kovra_%Y%m%d%H%M%S.log", &localTime);
    return std::string(name, length);
}

std::string formatSendLine(const LogTime& time, std::string_view frameText) {
    // The values are read back from the frame as sent: control byte at 3, speeds at 7 and 11.
    std::string frame(frameText.substr(0, 15));
    frame.resize(15, '0');
    const char control[4] = {'0', '0', frame[3], frame[4]};
    std::string line = linePrefix('S', time);
    appendFormatted(line, "0x8C,%d,%d,%d\n", decodeHexWord(std::string_view(control, 4)),
                    static_cast<int16_t>(decodeHexWord(std::string_view(frame).substr(7, 4))),
                    static_cast<int16_t>(decodeHexWord(std::string_view(frame).substr(11, 4))));
    return line;
}

std::vector<int32_t> sendLineTimesMs(std::string_view logText) {
    std::vector<int32_t> times;
    while (!logText.empty()) {
        const size_t end = std::min(logText.find('\n'), logText.size());
        const std::string line(logText.substr(0, end));
        logText.remove_prefix(std::min(end + 1, logText.size()));
        int hour = 0, minute = 0, second = 0, millisecond = 0;
        if (std::sscanf(line.c_str(), "S,%2d:%2d:%2d.%3d,", &hour, &minute, &second,
                        &millisecond) == 4) {
            times.push_back(((hour * 60 + minute) * 60 + second) * 1000 + millisecond);
        }
    }
    return times;
}

std::string formatTelemetryLine(const LogTime& time, const TelemetryFrame& frame) {
    std::string line = linePrefix('R', time);
    appendFormatted(line, "0x%02X", unsigned{frame.type});
    switch (frame.type) {
        case 0xA1:
            appendBits(line, frame.word1, 8);
            appendFormatted(line, ",%.2f", hundredths(frame.word2));
            break;
        case 0xA2:
            appendBits(line, frame.word1, 16);
            appendBits(line, frame.word2, 14);
            break;
        case 0xA3:
            appendFormatted(line, ",%d,%d", static_cast<int16_t>(frame.word1),
                            static_cast<int16_t>(frame.word2));
            break;
        case 0xA4:
            appendFormatted(line, ",%d,%d", frame.word1, frame.word2);
            break;
        case 0xA5:
            appendFormatted(line, ",%.1f,%.1f", tenths(frame.word1), tenths(frame.word2));
            break;
        case 0xA6:
            appendFormatted(line, ",%.2f,%.2f", hundredths(frame.word1), hundredths(frame.word2));
            break;
    }
    line += '\n';
    return line;
}

std::string logOpenFailureText(int32_t languageIndex, const std::string& path) {
    return (languageIndex == kLanguageJapanese ? kOpenFailureJapanese : kOpenFailureEnglish) + path;
}

CommLog::~CommLog() { close(); }

bool CommLog::open(const std::string& folder, std::string* pathOut) {
    const time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string path = folder + logFileName(local);
    if (pathOut != nullptr) *pathOut = path;
    return openPath(path);
}

bool CommLog::openPath(const std::string& path) {
    close();
    // Appending continues a file of the same name; the lock keeps other writers out while
    // readers may still look at it.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        fd = -1;
    }
    std::lock_guard guard(lock_);
    fd_ = fd;
    logOpen.store(fd >= 0 ? 1 : 0);
    return fd >= 0;
}

void CommLog::close() {
    logOpen.store(0);
    std::lock_guard guard(lock_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void CommLog::writeSendLine(std::string_view frameText) {
    writeLine(formatSendLine(logTimeNow(), frameText));
}

void CommLog::writeTelemetryLine(const TelemetryFrame& frame) {
    writeLine(formatTelemetryLine(logTimeNow(), frame));
}

void CommLog::writeLine(const std::string& line) {
    std::lock_guard guard(lock_);
    if (fd_ < 0) return;
    // Errors are not reported: a full disk must not stop the link.
    const ssize_t written = ::write(fd_, line.data(), line.size());
    static_cast<void>(written);
}

}  // namespace kovra
