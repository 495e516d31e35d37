// `monitor --csv`: the log's lines turned into rows as they are written, each row handed to the
// file in one write, so a run cut off by a pulled cable or a kill keeps every row up to it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "link/comm_log.h"
#include "waveform/run_rows.h"

namespace kovra::cli {

class LiveRows : public LogLineTap {
public:
    explicit LiveRows(ModelKind model);
    ~LiveRows() override;
    LiveRows(const LiveRows&) = delete;
    LiveRows& operator=(const LiveRows&) = delete;

    // Opens `path` before the link, so a file that cannot take the rows stops the run before it
    // starts. A new file only, unless `append`: then an existing regular file whose heading row is
    // this model's gets the rows after its own. Prints why not on stderr and returns false.
    bool open(const std::string& path, bool append);
    // Closes the file; one this run created and never gave a row to is removed.
    void close();

    void onLine(std::string_view line) override;

    // Read once the worker threads have stopped.
    const LineCounts& counts() const { return counts_; }
    bool writeFailed() const { return writeFailed_; }

private:
    RunRows rows_;
    std::string header_;
    std::string path_;
    int fd_ = -1;
    bool created_ = false;
    bool needsHeader_ = false;
    // Written by the worker thread holding the log's lock, read after the workers stopped.
    LineCounts counts_;
    bool writeFailed_ = false;
    std::string row_;
};

}  // namespace kovra::cli
