/*
 * Writes the communication log: each sent frame becomes an S line and each telemetry frame an R
 * line, both stamped with local time to the millisecond. CommLog guards one locked, appending
 * descriptor and an optional tap with lock_, and mirrors their state in the logOpen and tapOn
 * flags. writeLine sends each line to both the file and the tap. sendLineTimesMs reads the S
 * lines' times back out of log text. The formatters take the time as an argument.
 */
#include "link/comm_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "link/number_text.h"

namespace kovra {

namespace {

// Builds "K,HH:MM:SS.mmm, ", so 'S' at 9:05:03.007 gives "S,09:05:03.007, ".
std::string linePrefix(char kind, const LogTime& time) {
    std::string line{kind, ','};
    appendZeroPadded(line, time.hour, 2);
    line += ':';
    appendZeroPadded(line, time.minute, 2);
    line += ':';
    appendZeroPadded(line, time.second, 2);
    line += '.';
    appendZeroPadded(line, time.millisecond, 3);
    line += ", ";
    return line;
}

// Writes the lowest bit first. Word 5 with bitCount 3 gives ",1,0,1".
void appendBits(std::string& line, uint16_t word, int bitCount) {
    for (int bit = 0; bit < bitCount; ++bit) line += ((word >> bit) & 1) != 0 ? ",1" : ",0";
}

void appendValue(std::string& line, int64_t value) {
    line += ',';
    appendInteger(line, value);
}

void appendDecimals(std::string& line, double value, int decimals) {
    line += ',';
    appendFixed(line, value, decimals);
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
    // Milliseconds are truncated, not rounded: 999,999,999 ns gives 999.
    return LogTime{static_cast<unsigned>(local.tm_hour), static_cast<unsigned>(local.tm_min),
                   static_cast<unsigned>(local.tm_sec),
                   static_cast<unsigned>(now.tv_nsec / 1'000'000)};
}

// The name is Kovra_ followed by year, month, day, hour, minute and second, each zero-padded.
std::string logFileName(const std::tm& localTime) {
    char name[64];
    const std::size_t length =
        std::strftime(name, sizeof name, "Kovra_%Y%m%d%H%M%S.log", &localTime);
    return std::string(name, length);
}

std::string formatSendLine(const LogTime& time, std::string_view frameText) {
    // The values are read back from the frame as sent: control byte at 3, speeds at 7 and 11.
    std::string frame(frameText.substr(0, 15));
    // A short frame is padded with '0' to 15 characters, so the fixed offsets below never read
    // past its end.
    frame.resize(15, '0');
    // The two control characters are prefixed with "00" to make the four characters decodeHexWord
    // takes.
    const char control[4] = {'0', '0', frame[3], frame[4]};
    std::string line = linePrefix('S', time) + "0x8C";
    appendValue(line, decodeHexWord(std::string_view(control, 4)));
    // The speeds are logged as signed 16-bit values, so a word of 0xFFFF logs as -1.
    appendValue(line, static_cast<int16_t>(decodeHexWord(std::string_view(frame).substr(7, 4))));
    appendValue(line, static_cast<int16_t>(decodeHexWord(std::string_view(frame).substr(11, 4))));
    line += '\n';
    return line;
}

std::vector<int32_t> sendLineTimesMs(std::string_view logText) {
    std::vector<int32_t> times;
    while (!logText.empty()) {
        // A last line without a newline runs to the end; min caps the npos that find returns.
        const size_t end = std::min(logText.find('\n'), logText.size());
        const std::string line(logText.substr(0, end));
        // Skips the newline, or empties the view after the last line.
        logText.remove_prefix(std::min(end + 1, logText.size()));
        int hour = 0, minute = 0, second = 0, millisecond = 0;
        // Only lines starting "S," with all four time fields parsed are counted.
        if (std::sscanf(line.c_str(), "S,%2d:%2d:%2d.%3d,", &hour, &minute, &second,
                        &millisecond) == 4) {
            // Gives milliseconds since local midnight: 01:02:03.004 gives ((1*60+2)*60+3)*1000+4 =
            // 3,723,004.
            times.push_back(((hour * 60 + minute) * 60 + second) * 1000 + millisecond);
        }
    }
    return times;
}

std::string formatTelemetryLine(const LogTime& time, const TelemetryFrame& frame) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string line = linePrefix('R', time) + "0x";
    line += kHexDigits[frame.type >> 4];
    line += kHexDigits[frame.type & 0xF];
    // An unknown type leaves only the prefix and the type on the line.
    switch (frame.type) {
        case 0xA1:
            appendBits(line, frame.word1, 8);
            appendDecimals(line, hundredths(frame.word2), 2);
            break;
        case 0xA2:
            // Writes 16 bits from word1 and 14 from word2, 30 columns in all.
            appendBits(line, frame.word1, 16);
            appendBits(line, frame.word2, 14);
            break;
        case 0xA3:
            appendValue(line, static_cast<int16_t>(frame.word1));
            appendValue(line, static_cast<int16_t>(frame.word2));
            break;
        case 0xA4:
            // Positions are logged unsigned, unlike the signed speeds of 0xA3.
            appendValue(line, frame.word1);
            appendValue(line, frame.word2);
            break;
        case 0xA5:
            appendDecimals(line, tenths(frame.word1), 1);
            appendDecimals(line, tenths(frame.word2), 1);
            break;
        case 0xA6:
            appendDecimals(line, hundredths(frame.word1), 2);
            appendDecimals(line, hundredths(frame.word2), 2);
            break;
    }
    line += '\n';
    return line;
}

// Every language other than Japanese gets the English text.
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
    // Closing first also drops any tap, so attachTap must follow each open.
    close();
    // Appending continues a file of the same name; the lock keeps other writers out while
    // readers may still look at it.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // LOCK_NB returns at once, so a file another writer holds is refused instead of shared.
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
    tapOn.store(0);
    std::lock_guard guard(lock_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    tap_ = nullptr;
}

void CommLog::attachTap(LogLineTap* tap) {
    std::lock_guard guard(lock_);
    tap_ = tap;
    tapOn.store(1);
}

void CommLog::writeSendLine(std::string_view frameText) {
    writeLine(formatSendLine(logTimeNow(), frameText));
}

void CommLog::writeTelemetryLine(const TelemetryFrame& frame) {
    writeLine(formatTelemetryLine(logTimeNow(), frame));
}

void CommLog::writeLine(const std::string& line) {
    std::lock_guard guard(lock_);
    if (fd_ >= 0) {
        // Errors are not reported: a full disk must not stop the link.
        const ssize_t written = ::write(fd_, line.data(), line.size());
        static_cast<void>(written);
    }
    // The tap gets each line even with no file open, and is called while lock_ is held.
    if (tap_ != nullptr) tap_->onLine(line);
}

}  // namespace kovra
