// A log's lines as rows: one per cycle, each holding the latest value of every signal in display
// units, the last command sent and the time since the first row.
#include "waveform/run_rows.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/string_texts.h"

namespace kovra {
namespace {

// Looks up the English text for a string id by scanning the test string table in order; an id not
// in the table yields an empty string. It is handed to the builder as the source of heading text.
std::string english(uint32_t id) {
    for (const test::StringTexts& texts : test::stringTexts()) {
        if (texts.id == static_cast<int>(id)) return texts.english;
    }
    return "";
}

// Empty text gives no fields.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::stringstream stream(text);
    for (std::string field; std::getline(stream, field, separator);) fields.push_back(field);
    // getline yields nothing for a trailing empty field, so one is added here; "a,," then splits
    // into "a", "" and "".
    if (!text.empty() && text.back() == separator) fields.emplace_back();
    return fields;
}

// The rows `lines` give, each split into its fields keyed by heading; and the counts.
struct Decoded {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
    LineCounts counts;

    // Finds the column by heading and returns that row's field; rows.at throws on a row index past
    // the end.
    std::string at(std::size_t row, const std::string& heading) const {
        for (std::size_t i = 0; i < headings.size(); ++i) {
            if (headings[i] == heading) return rows.at(row).at(i);
        }
        // An unknown heading records a non-fatal failure and returns "", which keeps it from
        // passing silently as an empty expected value.
        ADD_FAILURE() << "no column " << heading;
        return "";
    }
};

// Feeds every line to one builder in order, so values and the time origin carry from line to line,
// then splits the accumulated output into rows of fields.
Decoded decode(const std::vector<std::string>& lines, ModelKind model = kModelRx11) {
    RunRows builder(model);
    Decoded decoded;
    std::string header = builder.header(english);
    // Drops the header's last character before splitting, so the final heading does not carry it.
    header.pop_back();
    decoded.headings = split(header, ',');
    std::string out;
    for (const std::string& line : lines) builder.takeLine(line, out, decoded.counts);
    // Empty pieces, such as the one after a final newline, are skipped and never count as rows.
    for (const std::string& row : split(out, '\n')) {
        if (!row.empty()) decoded.rows.push_back(split(row, ','));
    }
    return decoded;
}

TEST(RunRows, HeadingsNameEverySignalWithItsUnitAndThePositionsByModel) {
    const Decoded rx11 = decode({});
    // Five leading columns (time, t_ms, control, speed1, speed2) and then the 47 signal columns,
    // so signal channel n sits at index 5 + n.
    ASSERT_EQ(rx11.headings.size(), 5u + 47u);
    EXPECT_EQ(std::vector<std::string>(rx11.headings.begin(), rx11.headings.begin() + 6),
              (std::vector<std::string>{"time", "t_ms", "control", "speed1", "speed2",
                                        "Motion command Echo back (Operation)"}));
    EXPECT_EQ(rx11.headings[5 + 8], "Drive power voltage value [V]");
    EXPECT_EQ(rx11.headings[5 + 39], "Motor1 Rotation speed [rpm]");
    EXPECT_EQ(rx11.headings[5 + 41], "Motor1 Encoder position");
    EXPECT_EQ(rx11.headings[5 + 44], "Motor2 Current value [A]");
    EXPECT_EQ(rx11.headings[5 + 46], "Motor2 Voltage input value [V]");
    EXPECT_EQ(decode({}, kModelRx12).headings[5 + 42], "Motor2 Hall sensor position");
}

// A row carries each value as the log wrote it, so the log's decimals must be the display unit's.
TEST(RunRows, TheLogWritesEverySignalInItsDisplayUnit) {
    int channel = 0;
    for (const uint8_t type : {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6}) {
        // Channels run on across message types in this order: 9 for 0xA1, 30 for 0xA2 and 2 for
        // each of the other four, giving 9 + 30 + 4 × 2 = 47.
        const int count = type == 0xA1 ? 9 : type == 0xA2 ? 30 : 2;
        for (int i = 0; i < count; ++i, ++channel) {
            for (const ModelKind model : {kModelRx11, kModelRx12}) {
                EXPECT_EQ(logValueDecimals(type, i),
                          displayUnit(signalDef(model, channel).kind).decimals)
                    << "channel " << channel;
            }
        }
    }
    EXPECT_EQ(channel, kSignalCount);
}

// A row is written on each 0xA6 line, so the first 0xA6 at .001 closes a cycle even though only
// 0xA3 came before it.
TEST(RunRows, EachCycleEndsInARowOfTheLatestValues) {
    const Decoded d = decode({
        "R,10:00:00.000, 0xA3,1500,-250",
        "R,10:00:00.001, 0xA6,24.00,12.05",  // a cycle before anything else was seen
        "S,10:00:00.010, 0x8C,1,1000,-1000",
        "R,10:00:00.012, 0xA1,1,0,0,1,0,0,0,0,24.10",
        "R,10:00:00.013, 0xA2,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,1,0,0,0,0,1",
        "R,10:00:00.014, 0xA4,65535,7",
        "R,10:00:00.015, 0xA5,1.5,0.0",
        "R,10:00:00.021, 0xA6,23.99,0.00",
    });
    ASSERT_EQ(d.rows.size(), 2u);
    EXPECT_EQ(d.counts.rows, 2u);
    EXPECT_EQ(d.counts.badLines(), 0u);
    for (const auto& row : d.rows) EXPECT_EQ(row.size(), d.headings.size());

    // The first row's time is that of its 0xA6 line, not of the earlier 0xA3 at .000, and t_ms
    // counts from it.
    EXPECT_EQ(d.at(0, "time"), "10:00:00.001");
    EXPECT_EQ(d.at(0, "t_ms"), "0");
    // A signal or command not yet received leaves its field empty.
    EXPECT_EQ(d.at(0, "control"), "");
    EXPECT_EQ(d.at(0, "Motor1 Rotation speed [rpm]"), "1500");
    EXPECT_EQ(d.at(0, "Motor2 Rotation speed [rpm]"), "-250");
    EXPECT_EQ(d.at(0, "Motor1 Encoder position"), "");
    EXPECT_EQ(d.at(0, "Drive power voltage value [V]"), "");
    EXPECT_EQ(d.at(0, "Motor2 Voltage input value [V]"), "12.05");

    EXPECT_EQ(d.at(1, "time"), "10:00:00.021");
    // 21 ms minus the first row's 1 ms gives 20.
    EXPECT_EQ(d.at(1, "t_ms"), "20");
    EXPECT_EQ(d.at(1, "control"), "1");
    EXPECT_EQ(d.at(1, "speed1"), "1000");
    EXPECT_EQ(d.at(1, "speed2"), "-1000");
    EXPECT_EQ(d.at(1, "Motion command Echo back (Operation)"), "1");
    EXPECT_EQ(d.at(1, "Driver status (Running)"), "1");
    EXPECT_EQ(d.at(1, "Drive power voltage value [V]"), "24.10");
    EXPECT_EQ(d.at(1, "IN1: Motor1 CW rotation input"), "1");
    EXPECT_EQ(d.at(1, "IN8: Spare input"), "1");
    EXPECT_EQ(d.at(1, "OUT1: Running output"), "1");
    EXPECT_EQ(d.at(1, "OUT6: Motor2 rotating B-phase output"), "1");
    EXPECT_EQ(d.at(1, "Motor1 Encoder position"), "65535");
    EXPECT_EQ(d.at(1, "Motor1 Current value [A]"), "1.5");
    EXPECT_EQ(d.at(1, "Motor2 Current value [A]"), "0.0");
    EXPECT_EQ(d.at(1, "Motor1 Voltage input value [V]"), "23.99");
    // 1500 comes from the 0xA3 line before the first row; values persist across cycles until
    // replaced.
    EXPECT_EQ(d.at(1, "Motor1 Rotation speed [rpm]"), "1500");
}

TEST(RunRows, BadLinesAreCountedAndChangeNothing) {
    const Decoded d = decode({
        "R,10:00:00.000, 0xA3,100,200",
        "R,10:00:00.001, 0xA3,300,4",     // a later line replaces the earlier values
        "R,10:00:00.002, 0xA3,999999,1",  // out of range
        "R,10:00:00.003, 0xA5,1,5,2,0",   // decimal comma
        "R,10:00:00.004, 0xA6,1.00,2.00",
        "R,09:59:59.000, 0xA6,3.00,4.00",  // out of time order: no row, values kept
        "R,10:00:00.005, 0xA2,1,0",        // cut off
        "R,10:00:00.024, 0xA6,5.00,6.00",
    });
    // Rows are made only by the in-order 0xA6 lines at .004 and .024.
    ASSERT_EQ(d.rows.size(), 2u);
    EXPECT_EQ(d.at(0, "Motor1 Rotation speed [rpm]"), "300");
    // The whole 999999 line is rejected, so its second value, 1, is not taken either.
    EXPECT_EQ(d.at(1, "Motor1 Rotation speed [rpm]"), "300");
    // The decimal-comma line adds a field and is rejected, so Motor1 current was never set.
    EXPECT_EQ(d.at(1, "Motor1 Current value [A]"), "");
    // 24 ms minus 4 ms; the out-of-order line does not move the time origin.
    EXPECT_EQ(d.at(1, "t_ms"), "20");
    EXPECT_EQ(d.counts.faults[static_cast<std::size_t>(LineFault::OutOfRange)], 1u);
    EXPECT_EQ(d.counts.faults[static_cast<std::size_t>(LineFault::DecimalComma)], 1u);
    EXPECT_EQ(d.counts.faults[static_cast<std::size_t>(LineFault::OutOfOrder)], 1u);
    EXPECT_EQ(d.counts.faults[static_cast<std::size_t>(LineFault::CutOff)], 1u);
    // The summary lists faults in this fixed order, not in the order the lines arrived.
    EXPECT_EQ(d.counts.summary(),
              "4 lines not taken: 1 cut off, 1 decimal comma, 1 out of range, 1 out of time "
              "order");
}

TEST(RunRows, TimeRunsOnAcrossMidnight) {
    const Decoded d = decode({
        "R,23:59:59.990, 0xA6,1.00,1.00",
        "R,00:00:00.010, 0xA6,1.00,1.00",
        "R,00:00:00.030, 0xA6,1.00,1.00",
    });
    ASSERT_EQ(d.rows.size(), 3u);
    EXPECT_EQ(d.at(1, "time"), "00:00:00.010");
    // 23:59:59.990 to 00:00:00.010 is taken as 20 ms later rather than as a step back in time, so
    // it is not flagged as out of order.
    EXPECT_EQ(d.at(1, "t_ms"), "20");
    EXPECT_EQ(d.at(2, "t_ms"), "40");
}

}  // namespace
}  // namespace kovra
