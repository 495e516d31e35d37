// Reading log lines back: every line the log writes parses to the frame's values, and every kind
// of damaged line is named by its fault, never taken for a value.
#include "link/log_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "link/log_reader.h"
#include "link/number_text.h"
#include "link/text_word.h"

namespace kovra {
namespace {

// The values a telemetry frame's "R" line carries, in the log's units, derived from the frame's
// words as the channel table defines them.
std::vector<int32_t> expectedValues(const TelemetryFrame& frame) {
    std::vector<int32_t> values;
    auto bits = [&](uint16_t word, int count) {
        for (int b = 0; b < count; ++b) values.push_back((word >> b) & 1);
    };
    switch (frame.type) {
        case 0xA1:
            bits(frame.word1, 8);
            values.push_back(frame.word2);
            break;
        case 0xA2:
            bits(frame.word1, 16);
            bits(frame.word2, 14);
            break;
        case 0xA3:
            values = {static_cast<int16_t>(frame.word1), static_cast<int16_t>(frame.word2)};
            break;
        default:
            values = {frame.word1, frame.word2};
    }
    return values;
}

TEST(LogLine, EveryTelemetryLineTheLogWritesReadsBackToItsWords) {
    const LogTime time{23, 59, 58, 7};
    for (const uint8_t type : {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6}) {
        for (const uint16_t word : {0x0000, 0x0001, 0x7FFF, 0x8000, 0x9C40, 0xFFFF}) {
            const TelemetryFrame frame{type, word, static_cast<uint16_t>(~word)};
            std::string line = formatTelemetryLine(time, frame);
            line.pop_back();  // the line feed
            LogRecord record;
            ASSERT_EQ(parseLogLine(line, record), LineFault::None) << line;
            EXPECT_EQ(record.type, type);
            EXPECT_EQ(record.msOfDay(), ((23 * 60 + 59) * 60 + 58) * 1000 + 7);
            const std::vector<int32_t> got(record.values.begin(),
                                           record.values.begin() + record.count);
            EXPECT_EQ(got, expectedValues(frame)) << line;
        }
    }
}

TEST(LogLine, SendLinesReadBackToTheCommandSent) {
    struct Case {
        const char* frame;
        std::vector<int32_t> values;
    } cases[] = {
        {"#8C80000000000050\r", {128, 0, 0}},
        {"#8C010003E8FC182B\r", {1, 1000, -1000}},
        {"#8C07008000000000\r", {7, -32768, 0}},
    };
    for (const Case& c : cases) {
        std::string line = formatSendLine(LogTime{1, 2, 3, 4}, c.frame);
        line.pop_back();
        LogRecord record;
        ASSERT_EQ(parseLogLine(line, record), LineFault::None) << line;
        EXPECT_EQ(record.type, kSendLineType);
        EXPECT_EQ(std::vector<int32_t>(record.values.begin(), record.values.begin() + 3), c.values)
            << line;
    }
}

TEST(LogLine, DamagedLinesAreNamedByTheirFault) {
    const std::string longLine = "R,12:00:00.000, 0xA3,1," + std::string(1100, '1');
    struct Case {
        std::string line;
        LineFault fault;
    } cases[] = {
        // Written under a decimal-comma locale by an earlier version.
        {"R,12:00:00.000, 0xA6,24,00,12,50", LineFault::DecimalComma},
        {"R,12:00:00.000, 0xA1,1,0,0,1,0,0,0,0,24,00", LineFault::DecimalComma},
        {"R,12:00:00.000, 0xA5,1,5,0,0", LineFault::DecimalComma},
        // Cut in the middle.
        {"R,12:00:00.000, 0xA2,1,0,1", LineFault::CutOff},
        {"R,12:00:0", LineFault::CutOff},
        {"S,12:00:00.000, 0x8C,1", LineFault::CutOff},
        // Not a line of this log.
        {"", LineFault::Garbled},
        {"Hello, world", LineFault::Garbled},
        {"R,25:00:00.000, 0xA3,1,2", LineFault::Garbled},
        {"R,12:60:00.000, 0xA3,1,2", LineFault::Garbled},
        {"R,12:00:00.000, 0xA7,1,2", LineFault::Garbled},
        {"S,12:00:00.000, 0xA3,1,2", LineFault::Garbled},
        {"R,12:00:00.000, 0x8C,1,2,3", LineFault::Garbled},
        {"R,12:00:00.000,0xA3,1,2", LineFault::Garbled},
        {"R,12:00:00.000, 0xA3,1x,2", LineFault::Garbled},
        {"R,12:00:00.000, 0xA3,,2", LineFault::Garbled},
        {"R,12:00:00.000, 0xA3,1,2\r", LineFault::Garbled},
        {"R,12:00:00.000, 0xA3,1,2,3", LineFault::Garbled},
        {"R,12:00:00.000, 0xA6,1.5,2.00", LineFault::Garbled},
        {"R,12:00:00.000, 0xA6,1,2.00", LineFault::Garbled},
        {"R,12:00:00.000, 0xA4,+1,2", LineFault::Garbled},
        {"R,12:00:00.000, 0xA4,007,2", LineFault::Garbled},
        {"R,12:00:00.000, 0xA3,-0,2", LineFault::Garbled},
        {"R,12:00:00.000, 0xA6,01.00,2.00", LineFault::Garbled},
        // Numbers the frame cannot carry.
        {"R,12:00:00.000, 0xA3,32768,0", LineFault::OutOfRange},
        {"R,12:00:00.000, 0xA4,65536,0", LineFault::OutOfRange},
        {"R,12:00:00.000, 0xA4,-1,0", LineFault::OutOfRange},
        {"R,12:00:00.000, 0xA6,655.36,0.00", LineFault::OutOfRange},
        {"R,12:00:00.000, 0xA6,99999999999999999999.00,0.00", LineFault::OutOfRange},
        {"R,12:00:00.000, 0xA1,2,0,0,0,0,0,0,0,24.00", LineFault::OutOfRange},
        {"S,12:00:00.000, 0x8C,256,0,0", LineFault::OutOfRange},
        {longLine, LineFault::TooLong},
    };
    for (const Case& c : cases) {
        LogRecord record;
        EXPECT_EQ(parseLogLine(c.line, record), c.fault) << c.line;
    }
}

// However long its digits run, a number is named as a short one is: a leading zero or "-0" is
// garbled, unless the number is past what 64 bits hold, which makes it out of range first.
TEST(LogLine, LongNumbersAreNamedAsShortOnesUpToTheEndOf64Bits) {
    struct Case {
        const char* value;
        LineFault fault;
    } cases[] = {
        {"-000000000000000001", LineFault::Garbled},
        {"-0000000000000000001", LineFault::Garbled},
        {"-09223372036854775808", LineFault::Garbled},
        {"-09223372036854775809", LineFault::OutOfRange},
        {"-09223372036854775809x", LineFault::OutOfRange},
        {"-9223372036854775808", LineFault::OutOfRange},
        {"0000000000000000000001", LineFault::Garbled},
        {"0000000000000000000001x", LineFault::Garbled},
        // 2^64 + 5: read into 64 bits without a check, it would come out as 5.
        {"18446744073709551621", LineFault::OutOfRange},
        {"-18446744073709551621", LineFault::OutOfRange},
    };
    for (const Case& c : cases) {
        const std::string line = std::string("R,12:00:00.000, 0xA3,") + c.value + ",2";
        LogRecord record;
        EXPECT_EQ(parseLogLine(line, record), c.fault) << line;
    }
}

// Every byte at every place of a template, alone and beside every byte at the next place: a
// carry from one byte into the next must not let a wrong byte through.
TEST(TextWord, MatchesExactlyTheBytesItsTemplateAllows) {
    const char pattern[9] = "d?b,dd:x";
    const TextWord word(pattern);
    const auto allowed = [](char place, unsigned char c) {
        if (place == 'd') return c >= '0' && c <= '9';
        if (place == 'b') return c == '0' || c == '1';
        return place == '?' || c == static_cast<unsigned char>(place);
    };
    const std::string fitting = "7A1,09:x";
    ASSERT_TRUE(word.matches(fitting.data()));
    int wrong = 0;
    for (std::size_t at = 0; at < 8; ++at) {
        for (int first = 0; first < 256; ++first) {
            std::string text = fitting;
            text[at] = static_cast<char>(first);
            const bool firstAllowed = allowed(pattern[at], static_cast<unsigned char>(first));
            if (word.matches(text.data()) != firstAllowed) {
                ADD_FAILURE() << "byte " << first << " at " << at;
                if (++wrong > 10) return;
            }
            for (int second = 0; at + 1 < 8 && second < 256; ++second) {
                text[at + 1] = static_cast<char>(second);
                const bool expected =
                    firstAllowed && allowed(pattern[at + 1], static_cast<unsigned char>(second));
                if (word.matches(text.data()) != expected) {
                    ADD_FAILURE() << "bytes " << first << ", " << second << " at " << at;
                    if (++wrong > 10) return;
                }
            }
        }
    }
}

TEST(NumberText, ScaledValuesMatchTheFixedFormatter) {
    for (const int64_t value : {0LL, 5LL, 99LL, 2400LL, 65535LL, -1LL, -250LL}) {
        for (const int decimals : {0, 1, 2}) {
            double divisor = 1;
            for (int i = 0; i < decimals; ++i) divisor *= 10;
            std::string scaled, fixed;
            appendScaled(scaled, value, decimals);
            appendFixed(fixed, static_cast<double>(value) / divisor, decimals);
            EXPECT_EQ(scaled, fixed) << value << " / 10^" << decimals;
        }
    }
}

// The lines a reader hands out for `bytes`, each as its text or "<fault name>".
std::vector<std::string> readLines(const std::string& bytes) {
    char name[] = "/tmp/kovra-log-XXXXXX";
    const int fd = mkstemp(name);
    unlink(name);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    lseek(fd, 0, SEEK_SET);
    LogLineReader reader(fd);
    std::vector<std::string> lines;
    std::string_view line;
    LineFault fault;
    while (reader.next(line, fault)) {
        lines.push_back(fault == LineFault::None ? std::string(line)
                                                 : "<" + std::string(lineFaultName(fault)) + ">");
    }
    EXPECT_FALSE(reader.failed());
    close(fd);
    return lines;
}

TEST(LogLineReader, HandsOutWholeLinesAndNamesTooLongAndUnfinishedOnes) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(readLines(""), Lines{});
    EXPECT_EQ(readLines("a\n\nb\n"), (Lines{"a", "", "b"}));
    EXPECT_EQ(readLines("a\nthe file ends insi"), (Lines{"a", "<cut off>"}));
    EXPECT_EQ(readLines(std::string(1025, 'x') + "\nb\n"), (Lines{"<too long>", "b"}));
    EXPECT_EQ(readLines(std::string(1024, 'x') + "\n").at(0).size(), 1024u);
    // One line longer than the reader's whole buffer, with and without its end.
    EXPECT_EQ(readLines(std::string(3 << 20, 'x') + "\nb\n"), (Lines{"<too long>", "b"}));
    EXPECT_EQ(readLines("a\n" + std::string(3 << 20, '\0')), (Lines{"a", "<too long>"}));
}

TEST(LogLineReader, LinesAcrossBlockBoundariesArriveWhole) {
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; bytes.size() < (3u << 20); ++i) {
        expected.push_back("R,12:00:00.000, 0xA4," + std::to_string(i) + "," +
                           std::string(static_cast<std::size_t>(i % 97), '7'));
        bytes += expected.back() + "\n";
    }
    EXPECT_EQ(readLines(bytes), expected);
}

}  // namespace
}  // namespace kovra
