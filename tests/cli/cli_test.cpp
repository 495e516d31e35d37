// kovra-cli as a user runs it, against the simulated driver on a pseudo-terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "link/serial_link.h"
#include "sim/simulated_port.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace kovra {
namespace {

test::Finished cli(std::vector<std::string> arguments) {
    return test::runProgram(KOVRA_CLI_PATH, std::move(arguments));
}

std::unique_ptr<sim::SimulatedPort> startSim(ModelKind model = kModelRx11) {
    sim::SimOptions options;
    options.model = model;
    return sim::openSimulatedPort(options).port;
}

TEST(Cli, MonitorRunsTheMotorLogsAndLeavesWithoutControlBits) {
    const auto sim = startSim();
    ASSERT_TRUE(sim);
    const test::TempDir logs;
    const auto run = cli({"monitor", "--port", sim->path(), "--operation", "--speed1", "1000",
                          "--seconds", "2", "--log", logs.folder()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Motor1 1000 rpm"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Driver status (Running)"), std::string::npos);

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(logs.folder())) {
        files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1u);
    const std::string log = test::readWholeFile(files[0]);
    EXPECT_NE(log.find(", 0x8C,1,1000,0\n"), std::string::npos);
    EXPECT_NE(log.find(", 0xA3,1000,0\n"), std::string::npos);
    // The log closes after the frames without control bits and before the end-of-link frames.
    const std::string lastSend = log.substr(log.rfind("S,"));
    EXPECT_NE(lastSend.find(", 0x8C,0,1000,0\n"), std::string::npos) << lastSend;
    EXPECT_EQ(log.find("0x8C,128"), std::string::npos);
}

TEST(Cli, ReportsPortProblemsWithTheirOwnExitCodes) {
    const auto missing = cli({"monitor", "--port", "/dev/kovra-no-such-port", "--seconds", "1"});
    EXPECT_EQ(missing.exitCode, 3) << missing.output;
    EXPECT_NE(missing.output.find("There is no serial port"), std::string::npos) << missing.output;

    const auto sim = startSim();
    ASSERT_TRUE(sim);
    ASSERT_TRUE(openLink(sim->path()).link);  // this test process holds the port
    const auto busy = cli({"monitor", "--port", sim->path(), "--seconds", "1"});
    closeLink();
    EXPECT_EQ(busy.exitCode, 4) << busy.output;
    EXPECT_NE(busy.output.find("Another program holds"), std::string::npos) << busy.output;

    const auto usage = cli({"monitor", "--port", sim->path(), "--speed1", "3001"});
    EXPECT_EQ(usage.exitCode, 2) << usage.output;
    EXPECT_NE(usage.output.find("-3000 to 3000"), std::string::npos) << usage.output;
}

// Replaces the value columns of the row of `address` in a saved parameter file.
std::string withRowValue(const std::string& file, int address, int value) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < file.size(); start = end + 2) {
        end = file.find("\r\n", start);
        lines.push_back(file.substr(start, end - start));
    }
    std::string& row = lines[static_cast<std::size_t>(1 + address - 30)];
    std::vector<std::string> fields;
    std::stringstream split(row);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    fields[1] = fields[2] = std::to_string(value);
    row = fields[0];
    for (std::size_t i = 1; i < fields.size(); ++i) row += "," + fields[i];
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

TEST(Cli, ParameterFileRoundTripsThroughTheDriver) {
    const auto sim = startSim(kModelRx12);
    ASSERT_TRUE(sim);
    const test::TempDir dir;
    const std::string first = dir.file("first.mon");
    const std::string edited = dir.file("edited.mon");
    const std::string after = dir.file("after.mon");

    auto run = cli({"params", "read", "--port", sim->path(), "--model", "rx12", "--save", first});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("address 32: 100"), std::string::npos) << run.output;

    // Acceleration time 100 becomes 250 in the file, is written and read back from the driver.
    std::ofstream(edited, std::ios::binary) << withRowValue(test::readWholeFile(first), 32, 250);
    run = cli({"params", "write", "--port", sim->path(), "--model", "rx12", "--load", edited});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    run = cli({"params", "read", "--port", sim->path(), "--model", "rx12", "--save", after});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(test::readWholeFile(after), test::readWholeFile(edited));

    // A value outside its range is refused before anything is sent.
    std::ofstream(edited, std::ios::binary) << withRowValue(test::readWholeFile(first), 32, 501);
    run = cli({"params", "write", "--port", sim->path(), "--model", "rx12", "--load", edited});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("The value [501] to write to parameter address [32] is out of range."),
              std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace kovra
