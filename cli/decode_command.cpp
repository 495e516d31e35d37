// kovra-cli decode: a communication log as one CSV row per cycle, for a spreadsheet or a plot.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/english_strings.h"
#include "cli/exit_codes.h"
#include "cli/output_file.h"
#include "files/atomic_file.h"
#include "link/log_reader.h"
#include "waveform/run_rows.h"

namespace kovra::cli {

namespace {

// Rows are handed on in blocks of about this size: few writes, and memory that does not grow
// with the log.
constexpr std::size_t kOutputBlockBytes = 1 << 18;

// Standard output or the CSV file; the rows go out only once there is one to write.
class RowOutput {
public:
    // A null `file` sends the bytes to standard output. Otherwise they go to the caller's
    // FileReplacement, which the caller also commits.
    explicit RowOutput(FileReplacement* file) : file_(file) {}

    bool write(std::string_view bytes) {
        if (file_ != nullptr) return file_->write(bytes);
        // `::write` may accept fewer bytes than asked, so the loop sends the rest. An EINTR is
        // retried; zero or any other error ends with false.
        while (!bytes.empty()) {
            const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

private:
    FileReplacement* file_;
};

int openLog(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "Could not read %s: %s.\n", path.c_str(), std::strerror(errno));
        return -1;
    }
    struct stat info {};
    // A folder can be opened read-only, so fstat catches it before reading starts. A failed fstat
    // gets the same folder message.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fprintf(stderr, "Could not read %s: it is a folder.\n", path.c_str());
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

int runDecode(CliArgs& args) {
    const ModelKind model = takeModel(args).value_or(kModelRx11);
    const auto csvPath = args.text("--csv");
    const auto logPath = args.operand();
    // `operand` is taken before `error()` is asked, so the log path does not count as an unknown
    // argument. When the path is missing, that message wins over any other problem.
    if (!args.error().empty() || !logPath) {
        return usageError("decode", logPath ? args.error() : "the log file LOG is required");
    }

    FileReplacement file;
    // The replacement starts before the log is opened, so an unusable CSV path fails before
    // anything is read.
    if (csvPath) {
        if (const FileWriteResult started = file.begin(*csvPath); started != FileWriteResult::Ok) {
            reportWriteFailure(started, *csvPath);
            return kExitFileFailed;
        }
    }
    const int fd = openLog(*logPath);
    if (fd < 0) return kExitFileFailed;

    RunRows rows(model);
    LineCounts counts;
    const EnglishText english = [](uint32_t id) { return englishString(static_cast<int>(id)); };
    // The header waits in `pending` with the rows. It goes out only with the first block that
    // holds a row, so a log with no rows writes nothing at all.
    std::string pending = rows.header(english);
    // The extra room over the block size lets the line that crosses the threshold be appended
    // without growing the buffer in most cases.
    pending.reserve(kOutputBlockBytes + 4096);
    RowOutput output(csvPath ? &file : nullptr);
    bool writeFailed = false;

    LogLineReader reader(fd);
    std::string_view line;
    LineFault fault = LineFault::None;
    while (!writeFailed && reader.next(line, fault)) {
        // A line with a fault is counted by its kind and skipped; it does not stop the decode, and
        // it shows up in the summary.
        if (fault != LineFault::None) {
            ++counts.faults[static_cast<std::size_t>(fault)];
            continue;
        }
        rows.takeLine(line, pending, counts);
        // A block is flushed once it reaches 256 KiB (1 << 18 bytes) and holds at least one row.
        // After a failed write the loop stops at its next check.
        if (pending.size() >= kOutputBlockBytes && counts.rows > 0) {
            writeFailed = !output.write(pending);
            pending.clear();
        }
    }
    ::close(fd);
    // Whatever remains after the last full block is written here, but only when some row exists.
    if (counts.rows > 0 && !writeFailed) writeFailed = !output.write(pending);

    const std::string summary = counts.summary();
    // A read failure is reported before a write failure and before the no-rows case, and the CSV
    // is not committed.
    if (reader.failed()) {
        std::fprintf(stderr, "Could not read %s to its end.\n", logPath->c_str());
        return kExitFileFailed;
    }
    if (writeFailed) {
        if (csvPath) {
            reportWriteFailure(FileWriteResult::CannotWrite, *csvPath);
        } else {
            std::fputs("Could not write the rows to standard output.\n", stderr);
        }
        return kExitFileFailed;
    }
    // A log with lines but no cycle rows ends here, before `commit`, with the fault summary
    // appended when it is not empty.
    if (counts.rows == 0) {
        std::fprintf(stderr, "No rows: %s holds no cycle that could be read (no 0xA6 line).%s%s\n",
                     logPath->c_str(), summary.empty() ? "" : " ", summary.c_str());
        return kExitFileFailed;
    }
    if (csvPath) {
        // Commit is reached only after reading, decoding and every write have succeeded.
        if (const FileWriteResult saved = file.commit(); saved != FileWriteResult::Ok) {
            reportWriteFailure(saved, *csvPath);
            return kExitFileFailed;
        }
    }
    std::fprintf(stderr, "%llu rows.%s%s\n", static_cast<unsigned long long>(counts.rows),
                 summary.empty() ? "" : " ", summary.c_str());
    return kExitOk;
}

}  // namespace kovra::cli
