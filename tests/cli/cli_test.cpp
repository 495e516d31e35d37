// kovra-cli as a user runs it, against the simulated driver on a pseudo-terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "link/serial_link.h"
#include "params/param_file.h"
#include "sim/driver_replies.h"
#include "sim/simulated_port.h"
#include "support/child_process.h"
#include "support/fake_param_driver.h"
#include "support/pty_pair.h"
#include "support/temp_dir.h"

namespace kovra {
namespace {

// Runs the built kovra-cli with these arguments to its end; the result carries the exit code and
// the captured output.
test::Finished cli(std::vector<std::string> arguments) {
    return test::runProgram(KOVRA_CLI_PATH, std::move(arguments));
}

// Default options apart from the model: no faults, seed 1, real time. The port is null when the
// pseudo-terminal cannot be set up, which callers check with ASSERT_TRUE.
std::unique_ptr<sim::SimulatedPort> startSim(ModelKind model = kModelRx11) {
    sim::SimOptions options;
    options.model = model;
    return sim::openSimulatedPort(options).port;
}

TEST(Cli, MonitorRunsTheMotorLogsAndLeavesWithoutControlBits) {
    const auto sim = startSim();
    ASSERT_TRUE(sim);
    const test::TempDir logs;
    // Two seconds with the operation bit and 1000 rpm on Motor1, logging into an empty folder.
    const auto run = cli({"monitor", "--port", sim->path(), "--operation", "--speed1", "1000",
                          "--seconds", "2", "--log", logs.folder()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Motor1 1000 rpm"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Driver status (Running)"), std::string::npos);

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(logs.folder())) {
        files.push_back(entry.path());
    }
    // The run makes exactly one log file in the folder.
    ASSERT_EQ(files.size(), 1u);
    const std::string log = test::readWholeFile(files[0]);
    // A sent motion command with control bits 1 and speed 1000, and a type 3 telemetry frame
    // carrying 1000 as its first word.
    EXPECT_NE(log.find(", 0x8C,1,1000,0\n"), std::string::npos);
    EXPECT_NE(log.find(", 0xA3,1000,0\n"), std::string::npos);
    // The log closes after the frames without control bits and before the end-of-link frames.
    const std::string lastSend = log.substr(log.rfind("S,"));
    // The last "S," line is a sent frame without control bits, and 0x8C with 128 never appears, so
    // end-of-link frames stay out of the log.
    EXPECT_NE(lastSend.find(", 0x8C,0,1000,0\n"), std::string::npos) << lastSend;
    EXPECT_EQ(log.find("0x8C,128"), std::string::npos);
}

TEST(Cli, ReportsPortProblemsWithTheirOwnExitCodes) {
    const auto missing = cli({"monitor", "--port", "/dev/kovra-no-such-port", "--seconds", "1"});
    // A missing device gives exit code 3; below, a held one gives 4 and a bad argument 2.
    EXPECT_EQ(missing.exitCode, 3) << missing.output;
    EXPECT_NE(missing.output.find("There is no serial port"), std::string::npos) << missing.output;

    const auto sim = startSim();
    ASSERT_TRUE(sim);
    // This process opening the port makes the CLI find it busy; closeLink releases it before the
    // assertions.
    ASSERT_TRUE(openLink(sim->path()).link);  // this test process holds the port
    const auto busy = cli({"monitor", "--port", sim->path(), "--seconds", "1"});
    closeLink();
    EXPECT_EQ(busy.exitCode, 4) << busy.output;
    EXPECT_NE(busy.output.find("Another program holds"), std::string::npos) << busy.output;

    // 3001 is outside -3000 to 3000, so the run stops at the usage check.
    const auto usage = cli({"monitor", "--port", sim->path(), "--speed1", "3001"});
    EXPECT_EQ(usage.exitCode, 2) << usage.output;
    EXPECT_NE(usage.output.find("-3000 to 3000"), std::string::npos) << usage.output;
}

// The file with the fields of the row of `address` changed by `change`.
std::string withRowFields(const std::string& file, int address,
                          const std::function<void(std::vector<std::string>&)>& change) {
    // Splits on "\r\n"; each line, the last included, must end with one.
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < file.size(); start = end + 2) {
        end = file.find("\r\n", start);
        lines.push_back(file.substr(start, end - start));
    }
    std::string& row = lines[static_cast<std::size_t>(1 + address - 30)];
    std::vector<std::string> fields;
    std::stringstream split(row);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    change(fields);
    // Rejoins with commas, so a change that drops fields, as resize does, drops them from the row.
    row = fields[0];
    for (std::size_t i = 1; i < fields.size(); ++i) row += "," + fields[i];
    std::string out;
    // Every line, the header too, gets its "\r\n" back.
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

// Replaces the value columns of the row of `address`.
std::string withRowValue(const std::string& file, int address, int value) {
    // Both value columns change together; the ValuesDisagree case below shows the reader refuses a
    // row where they differ.
    return withRowFields(file, address,
                         [&](std::vector<std::string>& f) { f[1] = f[2] = std::to_string(value); });
}

TEST(Cli, ParameterFileRoundTripsThroughTheDriver) {
    const auto sim = startSim(kModelRx12);
    ASSERT_TRUE(sim);
    const test::TempDir dir;
    const std::string first = dir.file("first.mon");
    const std::string edited = dir.file("edited.mon");
    const std::string after = dir.file("after.mon");

    // The rx12 simulator's factory value at address 32 is 100.
    auto run = cli({"params", "read", "--port", sim->path(), "--model", "rx12", "--save", first});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("address 32: 100"), std::string::npos) << run.output;

    // Acceleration time 100 becomes 250 in the file, is written and read back from the driver.
    std::ofstream(edited, std::ios::binary) << withRowValue(test::readWholeFile(first), 32, 250);
    // Writes the whole edited set; reading it back byte for byte shows the driver kept 250 and
    // every other value.
    run = cli({"params", "write", "--port", sim->path(), "--model", "rx12", "--load", edited});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    run = cli({"params", "read", "--port", sim->path(), "--model", "rx12", "--save", after});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(test::readWholeFile(after), test::readWholeFile(edited));

    // A value outside its range is refused before anything is sent.
    std::ofstream(edited, std::ios::binary) << withRowValue(test::readWholeFile(first), 32, 501);
    run = cli({"params", "write", "--port", sim->path(), "--model", "rx12", "--load", edited});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(
        run.output.find("The value [501] to write to parameter address [32] is out of range."),
        std::string::npos)
        << run.output;
}

// Splits on '\n' only; any '\r' would stay in the last field.
std::vector<std::vector<std::string>> csvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

TEST(Cli, CaptureFreezesTheStepResponseWithTheTriggerInTheMiddle) {
    const auto sim = startSim();
    ASSERT_TRUE(sim);
    const test::TempDir dir;
    const std::string csv = dir.file("step.csv");
    // Column 5's header shows ch2 0 is the operation echo, so the capture triggers when
    // --operation goes out; ch1 39 is Motor1's speed.
    const auto run = cli({"capture", "--port", sim->path(), "--ch1", "39", "--ch2", "0",
                          "--trigger-channel", "2", "--trigger-level", "rising", "--time-scale",
                          "300ms", "--operation", "--speed1", "1000", "--csv", csv});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto rows = csvRows(test::readWholeFile(csv));
    // A header and 101 samples, 0 to 100, with the trigger at sample 50.
    ASSERT_EQ(rows.size(), 102u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"sample", "time_ms", "t_trigger_ms", "trigger",
                                                 "Motor1 Rotation speed [rpm]",
                                                 "Motion command Echo back (Operation)"}));
    for (int x = 0; x <= 100; ++x) {
        const auto& row = rows[static_cast<size_t>(x + 1)];
        ASSERT_EQ(row.size(), 6u);
        EXPECT_EQ(row[0], std::to_string(x));
        // Only sample 50 is marked as the trigger, and its time from the trigger, column 2, is
        // 0.000.
        EXPECT_EQ(row[3], x == 50 ? "1" : "0") << x;
        // Times before the trigger sample are negative, after it positive.
        EXPECT_EQ(row[2][0] == '-', x < 50) << x;
        // The samples before the trigger are real ones taken with the motor at rest.
        EXPECT_EQ(row[5], x < 50 ? "0" : "1") << x;
        // The speed is still 0 at the trigger sample itself.
        if (x <= 50) {
            EXPECT_EQ(row[4], "0") << x;
        }
    }
    EXPECT_EQ(rows[1][1], "0.000");
    EXPECT_EQ(rows[51][2], "0.000");
    EXPECT_GT(std::stoi(rows[52][4]), std::stoi(rows[51][4]));  // the ramp starts after it
    // By sample 100 the ramp has passed 500 rpm.
    EXPECT_GT(std::stoi(rows[101][4]), 500);
    EXPECT_LT(std::stod(rows[101][1]), 4000.0);  // 100 steps of about 20 ms
}

TEST(Cli, CaptureWithoutATriggerWritesNothingAndUsageErrorsStopEarly) {
    const auto sim = startSim();
    ASSERT_TRUE(sim);
    const test::TempDir dir;
    const std::string csv = dir.file("none.csv");
    // The Error reset echo never rises without --error-reset.
    const auto run = cli({"capture", "--port", sim->path(), "--ch1", "2", "--trigger-channel", "1",
                          "--timeout", "1", "--csv", csv});
    // Exit code 10 marks no trigger within the time-out, and the CSV is never created.
    EXPECT_EQ(run.exitCode, 10) << run.output;
    EXPECT_NE(run.output.find("No trigger within 1 s"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(csv));

    // Each set of arguments is a usage error, refused with exit code 2.
    const std::vector<std::vector<std::string>> usage = {
        {"--ch1", "47"},
        {"--trigger-channel", "1"},                // no channel on
        {"--ch1", "3", "--trigger-channel", "2"},  // the trigger channel is off
        {"--ch1", "3", "--trigger-level", "up"},
        {"--ch1", "3", "--time-scale", "1s"},
        {"--ch1", "3", "--model", "rx13"},
    };
    for (std::vector<std::string> arguments : usage) {
        // The subcommand and port go first, the case's arguments after.
        arguments.insert(arguments.begin(), {"capture", "--port", sim->path()});
        const auto refused = cli(arguments);
        EXPECT_EQ(refused.exitCode, 2) << refused.output;
    }
    // Listing signals needs no port; for rx12, signal 41 is Motor1 Hall sensor position.
    const auto list = cli({"capture", "--list-signals", "--model", "rx12"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_NE(list.output.find("41  Motor1 Hall sensor position"), std::string::npos)
        << list.output;
}

// A driver whose every parameter holds 0, and 100 at address 32, and that accepts every write.
std::string readReply(const std::string& request) {
    // Any request that is not a read gets the same fixed write reply.
    if (request[3] != 'R') return "$00W17*\r";
    // The address is the four hex digits after "$00R", e.g. "0020" is 32.
    const int address = std::stoi(request.substr(4, 4), nullptr, 16);
    char reply[16];
    // The value goes out as four uppercase hex digits: 100 is "0064", anything else "0000".
    std::snprintf(reply, sizeof reply, "$00R%04X00*\r", address == 32 ? 100u : 0u);
    return reply;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(Cli, WriteRefusesAFileThatIsNotAWholeParameterSet) {
    const std::string whole = formatParamFile(kModelRx12);
    const std::string header = whole.substr(0, whole.find("\r\n") + 2);
    std::string fiftyRows = header;
    // Each pass copies one row with its "\r\n", starting after the header.
    for (std::size_t at = header.size(), row = 0; row < 49; ++row) {
        const std::size_t end = whole.find("\r\n", at) + 2;
        fiftyRows += whole.substr(at, end - at);
        at = end;
    }
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"Empty", "", "the file is empty"},
        {"OtherFormat", "x,time,ch1\r\n0,0.0,1\r\n",
         "line 1 is not the header of a parameter file"},
        {"FewerRows", fiftyRows, "line 51, the row of address 79, is missing"},
        {"TextForANumber", withRowFields(whole, 32, [](auto& f) { f[1] = f[2] = "fast"; }),
         "line 4, the row of address 32, is not"},
        {"MissingColumns", withRowFields(whole, 33, [](auto& f) { f.resize(3); }),
         "line 5, the row of address 33, is not"},
        {"ValuesDisagree", withRowFields(whole, 32, [](auto& f) { f[1] = "250"; }),
         "line 4, the row of address 32, holds two different values"},
        {"BeyondTheDriversWord", withRowValue(whole, 50, 70000),
         "line 22, the row of address 50, holds a value beyond"},
        {"LargerThanASet", whole + std::string(kMaxParamFileBytes, ','),
         "the file is larger than 64 KiB"},
        {"LineOverTheBound", header + std::string(kMaxParamLineBytes + 1, '7') + "\r\n",
         "line 2 is longer than 1024 bytes"},
        // Rows go by their names on the command line, not by position.
        {"SavedForTheOtherModel", formatParamFile(kModelRx11),
         "the set was saved for another model"},
    };
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    // A fake driver on a bare pseudo-terminal records every frame, so the test can tell whether
    // the CLI opened the link at all.
    test::FakeParamDriver driver(pty, readReply);
    const test::TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.file(std::string(c.name) + ".mon");
        std::ofstream(path, std::ios::binary) << c.bytes;
        const auto run =
            cli({"params", "write", "--port", pty.slavePath(), "--model", "rx12", "--load", path});
        // Each bad file gives exit code 9 and "Nothing was written.".
        EXPECT_EQ(run.exitCode, 9) << c.name << "\n" << run.output;
        EXPECT_TRUE(contains(run.output, c.message)) << c.name << "\n" << run.output;
        EXPECT_TRUE(contains(run.output, "Nothing was written.")) << c.name;
    }
    // A short wait lets any late frame reach the fake driver before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(driver.frames().empty()) << "the link was opened";
}

TEST(Cli, AnOutputPathThatCannotTakeTheResultIsRefusedBeforeLinking) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    test::FakeParamDriver driver(pty, readReply);
    const test::TempDir dir;
    const std::string fifo = dir.file("fifo");
    // A FIFO stands for a path that exists but is not a regular file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::string port = pty.slavePath();
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"params", "read", "--model", "rx12", "--save", fifo}, "not a regular file"},
        {{"params", "init", "--model", "rx12", "--save", dir.folder()}, "not a regular file"},
        {{"params", "read", "--model", "rx12", "--save", dir.file("missing/set.mon")},
         "the folder is missing"},
        {{"capture", "--ch1", "39", "--csv", fifo}, "not a regular file"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // --port goes after "params read" or "params init", or after "capture".
        arguments.insert(arguments.begin() + (arguments[0] == "params" ? 2 : 1), {"--port", port});
        const auto run = cli(arguments);
        // Every refused output path gives exit code 9, and no frame reaches the driver.
        EXPECT_EQ(run.exitCode, 9) << run.output;
        EXPECT_TRUE(contains(run.output, c.message)) << run.output;
    }
    // The FIFO is still a FIFO: the refused path was not replaced.
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(driver.frames().empty()) << "the link was opened";
}

TEST(Cli, DryRunShowsTheDriversValuesBesideTheFilesAndWritesNothing) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    test::FakeParamDriver driver(pty, readReply);
    const test::TempDir dir;
    const std::string path = dir.file("set.mon");
    // Address 30 becomes 150 in the default rx12 file; against the fake driver's 0 at 30 and 100
    // at 32, that is two changes.
    std::ofstream(path, std::ios::binary) << withRowValue(formatParamFile(kModelRx12), 30, 150);

    const auto run = cli({"params", "write", "--dry-run", "--port", pty.slavePath(), "--model",
                          "rx12", "--load", path});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output,
                         "address  in driver  to write\n"
                         "     30          0       150  changes\n"
                         "     31          0         0\n"
                         "     32        100         0  changes\n"))
        << run.output;
    EXPECT_TRUE(contains(run.output, "2 of 35 values would change. Nothing was written"))
        << run.output;
    const auto requests = driver.requests();
    // The dry run reads each of the 35 addresses once and writes none.
    EXPECT_EQ(requests.size(), 35u);
    for (const std::string& request : requests) EXPECT_EQ(request.substr(0, 4), "$00R");
}

TEST(Cli, InterruptedTransactionLeavesAsDisconnectDoes) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    test::FakeParamDriver driver(pty, readReply);
    const test::TempDir dir;
    const test::ChildProcess child = test::spawnProgram(
        KOVRA_CLI_PATH,
        {"params", "read", "--port", pty.slavePath(), "--model", "rx12", "--save", dir.file("x")},
        test::ErrorOutput::Capture);
    ASSERT_GT(child.pid, 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits up to 10 s until the transaction is under way.
    while (driver.requests().size() < 5 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(driver.requests().size(), 5u);
    ::kill(child.pid, SIGINT);
    // SIGINT mid-transaction must give exit code 11, "Interrupted" in the output and no saved
    // file.
    const std::string output = test::readAll(child.outputFd);
    ::close(child.outputFd);
    EXPECT_EQ(test::exitCodeOf(child.pid), 11) << output;
    EXPECT_TRUE(contains(output, "Interrupted")) << output;
    EXPECT_FALSE(std::filesystem::exists(dir.file("x")));

    // After the last request: the resumed exchange without control bits, then only end-of-link.
    const std::vector<std::string> frames = driver.frames();
    // last ends just past the final parameter frame, so the tail covers only what followed it.
    std::size_t last = frames.size();
    while (last > 0 && frames[last - 1][0] != '$') --last;
    // A run that got through every request was not interrupted mid-transaction, so the tail checks
    // would prove nothing.
    ASSERT_LT(driver.requests().size(), 109u) << "the transaction ran to its end";
    std::string tail;  // "0" a frame without control bits, "E" the end-of-link frame
    for (std::size_t i = last; i < frames.size(); ++i) {
        const std::string control = frames[i].substr(0, 5);
        // Any other frame shows as '?', which the order checks below then fail on.
        tail += control == "#8C00" ? '0' : control == "#8C80" ? 'E' : '?';
    }
    // At least three of each, in that order, and nothing else.
    const std::size_t firstEnd = tail.find('E');
    // E.g. "000EEE": firstEnd is 3, no '0' follows it and there are three 'E's.
    ASSERT_NE(firstEnd, std::string::npos) << tail;
    EXPECT_GE(firstEnd, 3u) << tail;
    EXPECT_EQ(tail.find_first_not_of('0'), firstEnd) << tail;
    EXPECT_EQ(tail.find_first_not_of('E', firstEnd), std::string::npos) << tail;
    EXPECT_GE(tail.size() - firstEnd, 3u) << tail;
}

// A driver that answers every motion command with its acknowledgement and the telemetry of a
// driver at rest, with `speed1` on Motor1.
test::FakeParamDriver::Responder restingTelemetry(uint16_t speed1 = 0) {
    // The acknowledgement, then frames of types 1 to 6 with zero words except Motor1's speed as
    // the first word of type 3.
    return [speed1](const std::string&) {
        std::string reply = "#8C0A\r";
        for (int type = 1; type <= 6; ++type) {
            reply += sim::telemetryFrame(type, type == 3 ? speed1 : 0, 0);
        }
        return reply;
    };
}

// How the frames end: "0" for each trailing frame without control bits, then "E" for each
// end-of-link frame, e.g. "00000EEEEE"; what came before them is left out.
std::string closingFrames(const std::vector<std::string>& frames) {
    // Walks back over the trailing "#8C80" frames, then over the "#8C00" frames before them; e.g.
    // a command with control bits 01, then two "#8C00" frames and one "#8C80" frame, gives "00E".
    std::size_t start = frames.size();
    while (start > 0 && frames[start - 1].substr(0, 5) == "#8C80") --start;
    while (start > 0 && frames[start - 1].substr(0, 5) == "#8C00") --start;
    std::string tail;
    for (std::size_t i = start; i < frames.size(); ++i) {
        tail += frames[i].substr(0, 5) == "#8C80" ? 'E' : '0';
    }
    return tail;
}

// Waits until the driver has seen `count` frames of `kind` ('M' or 'P').
bool waitForTraffic(const test::FakeParamDriver& driver, char kind, std::size_t count) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < giveUp) {
        const std::string traffic = driver.traffic();
        // traffic() holds one character per frame, so counting the kind's characters counts its
        // frames.
        if (static_cast<std::size_t>(std::count(traffic.begin(), traffic.end(), kind)) >= count) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Waits until the driver has read all the program wrote: no new frame for 200 ms.
void waitForQuiet(const test::FakeParamDriver& driver) {
    // seen starts at npos, so the first pass never returns; the wait ends when two looks 200 ms
    // apart agree, or silently after 5 s.
    std::size_t seen = std::string::npos;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < giveUp) {
        const std::size_t count = driver.traffic().size();
        if (count == seen) return;
        seen = count;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

// A hang-up of the terminal or SSH session, a kill, and a reader of the output that quits, in
// the middle of a run: each leaves as Disconnect does, with its own exit code.
TEST(Cli, SignalsAndAReaderThatQuitsLeaveAsDisconnectDoes) {
    // 0 is never a signal that ends a process, so it can mark the cases where the output pipe is
    // closed instead.
    constexpr int kReaderQuits = 0;
    const test::TempDir dir;
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        char waitFor;  // the driver has seen frames of this kind before the run is ended
        int ending;    // a signal, or kReaderQuits
        int exitCode;
    } cases[] = {
        {"MonitorHangUp", {"monitor", "--operation", "--speed1", "1000"}, 'M', SIGHUP, 0},
        {"MonitorTerm", {"monitor", "--operation", "--speed1", "1000"}, 'M', SIGTERM, 0},
        {"MonitorReaderQuits",
         {"monitor", "--operation", "--speed1", "1000"},
         'M',
         kReaderQuits,
         1},
        {"ParamsHangUp",
         {"params", "read", "--model", "rx12", "--save", dir.file("x.mon")},
         'P',
         SIGHUP,
         11},
        {"ParamsReaderQuits",
         {"params", "read", "--model", "rx12", "--save", dir.file("y.mon")},
         'P',
         kReaderQuits,
         1},
        {"CaptureHangUp",
         {"capture", "--ch1", "2", "--trigger-channel", "1", "--operation", "--speed1", "1000"},
         'M',
         SIGHUP,
         11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::PtyPair pty;
        ASSERT_TRUE(pty.ok());
        // The fake driver answers parameter reads, and answers motion commands with resting
        // telemetry showing Motor1 at 1000 rpm.
        test::FakeParamDriver driver(pty, readReply, restingTelemetry(1000));
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin() + (arguments[0] == "params" ? 2 : 1),
                         {"--port", pty.slavePath()});
        const test::ChildProcess child =
            test::spawnProgram(KOVRA_CLI_PATH, arguments, test::ErrorOutput::Capture);
        ASSERT_GT(child.pid, 0);
        // Params prints a line per value: a reader that quits is met at the next one.
        const bool running = waitForTraffic(driver, c.waitFor, 60);
        // Closing the read end makes the child's next write to its output fail, and leaves no
        // output to read.
        if (c.ending == kReaderQuits) {
            ::close(child.outputFd);
        } else {
            ::kill(child.pid, c.ending);
        }
        const std::string output = c.ending == kReaderQuits ? "" : test::readAll(child.outputFd);
        if (c.ending != kReaderQuits) ::close(child.outputFd);
        // A run that never got going is killed before the assertion, so no child outlives the
        // case.
        if (!running) ::kill(child.pid, SIGKILL);
        ASSERT_TRUE(running) << "the run did not get going";
        // A signal ends monitor with 0 and params or capture with 11; a reader that quits gives 1
        // in either case.
        EXPECT_EQ(test::exitCodeOf(child.pid), c.exitCode) << output;

        // After the child exits, waits for the fake driver to take in the last frames before
        // checking them.
        waitForQuiet(driver);
        const std::string tail = closingFrames(driver.frames());
        const std::size_t firstEnd = tail.find('E');
        ASSERT_NE(firstEnd, std::string::npos) << "no end-of-link frame";
        // At least three frames without control bits, then at least three end-of-link frames.
        EXPECT_GE(firstEnd, 3u) << tail;
        EXPECT_GE(tail.size() - firstEnd, 3u) << tail;
    }
    // Neither ended params run left a file.
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.mon")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("y.mon")));
}

// A driver that never sends a valid telemetry frame, and one that stops: told apart from each
// other and from a good run, each left as Disconnect leaves.
TEST(Cli, ADriverThatDoesNotAnswerOrGoesSilentIsSaidSo) {
    using std::chrono::milliseconds;
    // Only the checksum and silence faults differ between cases.
    const auto faults = [](int badChecksumEvery, std::optional<milliseconds> silentAfter) {
        sim::SimFaults made;
        made.badChecksumEvery = badChecksumEvery;
        made.silentAfter = silentAfter;
        return made;
    };
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        sim::SimFaults faults;
        int exitCode;
        const char* message;
    } cases[] = {
        {"MonitorEveryChecksumBad", {"monitor"}, faults(1, std::nullopt), 1, "did not answer"},
        {"CaptureSilent",
         {"capture", "--ch1", "39"},
         faults(0, milliseconds(0)),
         1,
         "did not answer"},
        {"MonitorGoesSilent", {"monitor"}, faults(0, milliseconds(1500)), 8, "stopped answering"},
        {"CaptureGoesSilent",
         {"capture", "--ch1", "2", "--trigger-channel", "1"},
         faults(0, milliseconds(1500)),
         8,
         "stopped answering"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimOptions options;
        options.faults = c.faults;
        const auto sim = sim::openSimulatedPort(options).port;
        ASSERT_TRUE(sim);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--port", sim->path()});
        // Monitor is given 20 s, so a run that ended on its own would fail the 10 s bound below;
        // the bound shows the fault was noticed early.
        if (arguments[0] == "monitor") arguments.insert(arguments.end(), {"--seconds", "20"});
        const auto start = std::chrono::steady_clock::now();
        const auto run = cli(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_TRUE(contains(run.output, c.message)) << run.output;
        // Exit code 1 marks a driver that never sent a valid telemetry frame, and 8 one that
        // stopped answering; only the first may print no state.
        if (c.exitCode == 1) {
            // Acknowledgements alone report no state.
            EXPECT_FALSE(contains(run.output, "errors: none")) << run.output;
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }

    // The closing frames go out to a silent line too.
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    // Given only the parameter responder, the run is expected to end as a driver that did not
    // answer, yet still send the closing frames checked below.
    test::FakeParamDriver driver(pty, readReply);
    const auto run = cli({"monitor", "--port", pty.slavePath(), "--operation", "--speed1", "1000"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(contains(run.output, "The driver did not answer")) << run.output;
    waitForQuiet(driver);
    const std::string tail = closingFrames(driver.frames());
    const std::size_t firstEnd = tail.find('E');
    ASSERT_NE(firstEnd, std::string::npos) << "no end-of-link frame";
    EXPECT_GE(firstEnd, 3u) << tail;
    EXPECT_GE(tail.size() - firstEnd, 3u) << tail;
}

TEST(Cli, MonitorShowsADashForEveryValueWhoseFrameNeverCame) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    // Only the status frame and the speeds.
    test::FakeParamDriver driver(pty, readReply, [](const std::string&) {
        // Only frames of types 1 and 3 are sent, so every value from the other four types shows as
        // "-".
        return "#8C0A\r" + sim::telemetryFrame(1, 0, 2400) + sim::telemetryFrame(3, 1000, 0);
    });
    const auto run = cli({"monitor", "--port", pty.slavePath(), "--seconds", "2"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output,
                         "Motor1 1000 rpm, position -, - A, input - V | "
                         "Motor2 0 rpm, position -, - A, input - V | supply 24.00 V\n"
                         "  status: none\n"
                         "  errors: -\n"
                         "  inputs: -\n"
                         "  outputs: -\n"))
        << run.output;
}

// The driver unplugged in the middle of a parameter transaction: a lost link, not a time-out.
TEST(Cli, UnplugDuringParametersIsALostLink) {
    const test::TempDir dir;
    for (const char* action : {"read", "init"}) {
        SCOPED_TRACE(action);
        auto sim = sim::openSimulatedPort(sim::SimOptions{}).port;
        ASSERT_TRUE(sim);
        const std::string saved = dir.file(std::string(action) + ".mon");
        const test::ChildProcess child = test::spawnProgram(
            KOVRA_CLI_PATH,
            {"params", action, "--port", sim->path(), "--model", "rx11", "--save", saved},
            test::ErrorOutput::Capture);
        ASSERT_GT(child.pid, 0);
        std::string output;
        char buffer[256];
        // Three lines of output show the transaction has started before the simulator is taken
        // away.
        while (std::count(output.begin(), output.end(), '\n') < 3) {
            const ssize_t n = ::read(child.outputFd, buffer, sizeof buffer);
            if (n <= 0) break;
            output.append(buffer, static_cast<std::size_t>(n));
        }
        // Destroying the port stops the driver and closes the master, as pulling the adapter
        // would.
        sim.reset();  // the adapter is pulled out
        output += test::readAll(child.outputFd);
        ::close(child.outputFd);
        // Exit code 8 and the transmission error, not a time-out, and no saved file.
        EXPECT_EQ(test::exitCodeOf(child.pid), 8) << output;
        EXPECT_TRUE(contains(output, "A error occurred during command transmission")) << output;
        EXPECT_FALSE(contains(output, "Timed out")) << output;
        EXPECT_FALSE(std::filesystem::exists(saved));
    }
}

// A backup holds only values that were read: garbled replies leave no file (an earlier one stays
// as it was), and init --save saves the whole set a read gives, not the page's entries alone.
TEST(Cli, ParameterBackupsHoldOnlyValuesThatWereRead) {
    const test::TempDir dir;
    const std::string earlier = dir.file("earlier.mon");
    std::ofstream(earlier, std::ios::binary) << "an earlier backup";
    for (const char* action : {"read", "init"}) {
        SCOPED_TRACE(action);
        sim::SimOptions options;
        options.model = kModelRx12;
        // Every OK parameter reply carries "?" where "*" belongs.
        options.faults.malformedParamReplies = true;
        const auto sim = sim::openSimulatedPort(options).port;
        ASSERT_TRUE(sim);
        const auto run =
            cli({"params", action, "--port", sim->path(), "--model", "rx12", "--save", earlier});
        // Exit code 1, the garbled addresses named from 30 on, and the earlier backup left
        // unchanged.
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(contains(run.output, "address 30, 31, 32, ")) << run.output;
        EXPECT_TRUE(contains(run.output, "Nothing was saved.")) << run.output;
        EXPECT_FALSE(contains(run.output, "Saved")) << run.output;
        EXPECT_EQ(test::readWholeFile(earlier), "an earlier backup");
    }

    const auto sim = startSim(kModelRx12);
    ASSERT_TRUE(sim);
    const std::string initialised = dir.file("init.mon");
    const std::string read = dir.file("read.mon");
    auto run =
        cli({"params", "init", "--port", sim->path(), "--model", "rx12", "--save", initialised});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    run = cli({"params", "read", "--port", sim->path(), "--model", "rx12", "--save", read});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Comparing with a later read of the same driver shows the set init saved is the full one.
    EXPECT_EQ(test::readWholeFile(initialised), test::readWholeFile(read));
}

}  // namespace
}  // namespace kovra
