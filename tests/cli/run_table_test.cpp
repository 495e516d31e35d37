// A run as a table: `decode` of a log and `monitor --csv` give the same rows, and neither takes a
// damaged line for data nor leaves a file it should not.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sim/simulated_port.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace kovra {
namespace {

// Runs the built command-line program at KOVRA_CLI_PATH with the given arguments and returns its
// exit code and captured output.
test::Finished cli(std::vector<std::string> arguments) {
    return test::runProgram(KOVRA_CLI_PATH, std::move(arguments));
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Splits on '\n' without keeping the separators. A trailing newline adds no empty last element,
// because the loop stops once start reaches the size. Empty text gives no lines, while "a\n\nb"
// gives an empty middle line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
    }
    return out;
}

// Counts commas plus one, so an empty row counts as one field and 52 fields means 51 commas.
std::size_t fieldCount(const std::string& row) {
    return static_cast<std::size_t>(std::count(row.begin(), row.end(), ',')) + 1;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement, and binary mode
    // writes the bytes without newline translation.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The log file a monitor run wrote into `folder`.
std::filesystem::path onlyLog(const test::TempDir& folder) {
    std::vector<std::filesystem::path> logs;
    for (const auto& entry : std::filesystem::directory_iterator(folder.folder())) {
        if (entry.path().extension() == ".log") logs.push_back(entry.path());
    }
    // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
    // void. When no log is found, an empty path goes back to the caller, which then fails on it.
    EXPECT_EQ(logs.size(), 1u);
    return logs.empty() ? std::filesystem::path() : logs[0];
}

constexpr const char* kCycle =
    "S,08:00:00.000, 0x8C,1,500,0\n"
    "R,08:00:00.002, 0xA3,498,0\n"
    "R,08:00:00.003, 0xA6,24.00,0.00\n";

// Both cycles close on their 0xA6 line: the first row is stamped 08:00:00.003 with t_ms 0, and the
// second is stamped 08:00:00.023 with t_ms 20 (23 − 3). The comma-decimal line, the garbled line
// and the unterminated final line make up the three lines not taken.
TEST(Decode, WritesARowPerCycleAndCountsEachKindOfBadLine) {
    const test::TempDir dir;
    writeFile(dir.file("run.log"), std::string(kCycle) +
                                       "R,08:00:00.010, 0xA5,1,5,0,0\n"  // comma decimals
                                       "not a log line\n"
                                       "R,08:00:00.023, 0xA6,23.50,0.00\n"
                                       "R,08:00:00.043, 0xA3,500,0");  // the file ends in it
    const auto run = cli({"decode", dir.file("run.log"), "--csv", dir.file("run.csv")});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(
        contains(run.output, "2 rows. 3 lines not taken: 1 cut off, 1 decimal comma, 1 garbled"))
        << run.output;
    const std::vector<std::string> rows = lines(test::readWholeFile(dir.file("run.csv")));
    ASSERT_EQ(rows.size(), 3u);
    // The heading row sets the width that every data row must share.
    EXPECT_EQ(fieldCount(rows[0]), 52u);
    EXPECT_TRUE(rows[1].starts_with("08:00:00.003,0,1,500,0,,,,")) << rows[1];
    // The values 1,500,0 from the first cycle's S line carry into the second row, since no new S
    // line came before it.
    EXPECT_TRUE(rows[2].starts_with("08:00:00.023,20,1,500,0,")) << rows[2];
    EXPECT_TRUE(rows[2].ends_with(",498,0,,,,,23.50,0.00")) << rows[2];

    // Without --csv the same rows go to standard output.
    const auto toStdout = cli({"decode", dir.file("run.log"), "--model", "rx12"});
    EXPECT_EQ(toStdout.exitCode, 0);
    EXPECT_TRUE(contains(toStdout.output, "Motor1 Hall sensor position")) << toStdout.output;
    EXPECT_TRUE(contains(toStdout.output, rows[2])) << toStdout.output;
}

TEST(Decode, InputWithoutACycleWritesNothingAndExits9) {
    const test::TempDir dir;
    std::string binary(100000, '\0');
    // Every byte is reduced modulo 251, so the buffer holds NULs and other non-text bytes,
    // including newlines, with no valid cycle among them.
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7919 % 251);
    struct Case {
        const char* name;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"empty", "", "No rows"},
        {"binary", binary, "No rows"},
        {"another program's log", "2026-12-13 10:00:00 INFO started\nconnected\n", "2 garbled"},
        {"one long line", std::string(5 << 20, 'x'), "1 too long"},
        {"no cycle end", "S,08:00:00.000, 0x8C,1,500,0\nR,08:00:00.002, 0xA3,498,0\n", "No rows"},
    };
    for (const Case& c : cases) {
        writeFile(dir.file("in.log"), c.bytes);
        // The CSV already holds content before each case, so a failed decode must leave it exactly
        // as it was rather than truncating it.
        writeFile(dir.file("earlier.csv"), "kept\n");
        const auto run = cli({"decode", dir.file("in.log"), "--csv", dir.file("earlier.csv")});
        EXPECT_EQ(run.exitCode, 9) << c.name << ": " << run.output;
        EXPECT_TRUE(contains(run.output, c.said)) << c.name << ": " << run.output;
        EXPECT_EQ(test::readWholeFile(dir.file("earlier.csv")), "kept\n") << c.name;
        const auto toStdout = cli({"decode", dir.file("in.log")});
        EXPECT_EQ(toStdout.exitCode, 9) << c.name;
        // With no rows, not even the heading row may reach standard output.
        EXPECT_FALSE(contains(toStdout.output, "time,t_ms")) << c.name;
    }
    // Only in.log and earlier.csv may remain, which shows that no temporary or partial output file
    // was left behind in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.folder()), {}), 2);

    EXPECT_EQ(cli({"decode", dir.file("missing.log")}).exitCode, 9);
    EXPECT_EQ(cli({"decode", dir.folder()}).exitCode, 9);
    // A missing argument gives exit code 2, kept apart from 9, which these tests expect for
    // unusable input or output.
    EXPECT_EQ(cli({"decode"}).exitCode, 2);
}

TEST(Decode, NeverWritesIntoAnythingButARegularFile) {
    const test::TempDir dir;
    writeFile(dir.file("run.log"), kCycle);
    const auto device = cli({"decode", dir.file("run.log"), "--csv", "/dev/null"});
    EXPECT_EQ(device.exitCode, 9) << device.output;
    struct stat info {};
    // The device must still be a character device afterwards, not replaced by a regular file such
    // as one renamed over it.
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(cli({"decode", dir.file("run.log"), "--csv", dir.folder()}).exitCode, 9);

    // Through a symbolic link the file it names is replaced and the link stays.
    writeFile(dir.file("target.csv"), "old\n");
    std::filesystem::create_symlink(dir.file("target.csv"), dir.file("link.csv"));
    EXPECT_EQ(cli({"decode", dir.file("run.log"), "--csv", dir.file("link.csv")}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.csv")));
    EXPECT_TRUE(test::readWholeFile(dir.file("target.csv")).starts_with("time,t_ms,"));
}

TEST(MonitorCsv, DecodingTheLogGivesTheRowsWrittenLive) {
    // Default simulator options give a port path that the CLI opens like real hardware.
    sim::SimOptions options;
    const auto sim = sim::openSimulatedPort(options).port;
    ASSERT_TRUE(sim);
    const test::TempDir logs, dir;
    const auto run = cli({"monitor", "--port", sim->path(), "--operation", "--speed1", "800",
                          "--seconds", "2", "--log", logs.folder(), "--csv", dir.file("live.csv")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto decoded = cli({"decode", onlyLog(logs).string(), "--csv", dir.file("decoded.csv")});
    ASSERT_EQ(decoded.exitCode, 0) << decoded.output;
    const std::string live = test::readWholeFile(dir.file("live.csv"));
    EXPECT_GT(lines(live).size(), 50u);
    // The live CSV and the CSV decoded from the log must be byte-for-byte equal, including the
    // heading.
    EXPECT_EQ(live, test::readWholeFile(dir.file("decoded.csv")));
    // This checks that the operation and speed options show up in the logged values.
    EXPECT_TRUE(contains(live, ",1,800,0,1,")) << "Operation on at 800 rpm";
}

TEST(MonitorCsv, AnExistingFileIsRefusedUnlessAppendedToWithTheSameColumns) {
    sim::SimOptions options;
    const auto sim = sim::openSimulatedPort(options).port;
    ASSERT_TRUE(sim);
    const test::TempDir dir;
    const std::string csv = dir.file("rows.csv");
    writeFile(csv, "someone's data\n");
    const auto refused = cli({"monitor", "--port", sim->path(), "--seconds", "1", "--csv", csv});
    EXPECT_EQ(refused.exitCode, 9) << refused.output;
    // No "Linked" in the output means the existing file was refused before the port was used.
    EXPECT_FALSE(contains(refused.output, "Linked")) << "checked before linking";
    EXPECT_EQ(test::readWholeFile(csv), "someone's data\n");
    // Appending is still refused here, because the existing content does not start with a matching
    // heading row.
    EXPECT_EQ(cli({"monitor", "--port", sim->path(), "--seconds", "1", "--csv", csv, "--append"})
                  .exitCode,
              9);
    EXPECT_EQ(test::readWholeFile(csv), "someone's data\n");
    EXPECT_EQ(
        cli({"monitor", "--port", sim->path(), "--seconds", "1", "--csv", "/dev/null", "--append"})
            .exitCode,
        9);

    const std::string fresh = dir.file("fresh.csv");
    ASSERT_EQ(cli({"monitor", "--port", sim->path(), "--seconds", "1", "--csv", fresh}).exitCode,
              0);
    const std::size_t firstRun = lines(test::readWholeFile(fresh)).size();
    ASSERT_EQ(cli({"monitor", "--port", sim->path(), "--seconds", "1", "--csv", fresh, "--append"})
                  .exitCode,
              0);
    const std::string both = test::readWholeFile(fresh);
    // The appended run must add more than ten rows to the first run's lines.
    EXPECT_GT(lines(both).size(), firstRun + 10);
    EXPECT_EQ(both.find("time,t_ms"), 0u);
    EXPECT_EQ(both.find("time,t_ms", 1), std::string::npos) << "one heading row";
    // A different model gives different columns, so appending to a file with the other heading is
    // refused.
    EXPECT_EQ(cli({"monitor", "--port", sim->path(), "--seconds", "1", "--csv", fresh, "--append",
                   "--model", "rx12"})
                  .exitCode,
              9);
}

TEST(MonitorCsv, AKilledRunKeepsEveryWholeRowUpToIt) {
    sim::SimOptions options;
    const auto sim = sim::openSimulatedPort(options).port;
    ASSERT_TRUE(sim);
    const test::TempDir dir;
    const std::string csv = dir.file("rows.csv");
    // Without a --seconds limit the monitor keeps running until it is killed.
    const test::ChildProcess child =
        test::spawnProgram(KOVRA_CLI_PATH, {"monitor", "--port", sim->path(), "--csv", csv},
                           test::ErrorOutput::Capture);
    ASSERT_GT(child.pid, 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls every 20 ms until at least 20 lines appear, giving up after 10 seconds so that a
    // stalled child cannot hang the test.
    while (lines(test::readWholeFile(csv)).size() < 20 &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(child.pid, SIGKILL);
    ::close(child.outputFd);
    // Reaps the child so it does not linger as a zombie, and ignores its status, which SIGKILL
    // decides.
    test::exitCodeOf(child.pid);
    const std::string rows = test::readWholeFile(csv);
    ASSERT_GE(lines(rows).size(), 20u);
    // A final newline shows that the kill left no half-written row at the end of the file.
    EXPECT_EQ(rows.back(), '\n');
    for (const std::string& row : lines(rows)) EXPECT_EQ(fieldCount(row), 52u) << row;
}

}  // namespace
}  // namespace kovra
