// The display window as CSV, for the Pulse Monitor's export and `kovra-cli capture`: UTF-8,
// comma separated, a header row, then one row per window sample with its x position, its time
// since the window's first sample, its time relative to the trigger sample (to the first sample
// in free run; empty once the trigger has left the window), the trigger mark and the value of
// every channel that is on in display units (volts, amperes, rpm; positions and bits raw).
#pragma once

#include <cstdint>
#include <string>

#include "files/atomic_file.h"
#include "link/model_facts.h"
#include "waveform/signal_table.h"
#include "waveform/waveform_capture.h"

namespace kovra {

// Appends one CSV field: a text holding a comma, a quote or a line end is quoted, with its quotes
// doubled.
void appendCsvField(std::string& out, const std::string& text);

// The CSV bytes of `window`; column headings name each signal of `model`'s table with its unit.
std::string captureCsv(const DisplayWindow& window, ModelKind model, const EnglishText& english);

// Writes the CSV in one step: a failure leaves any earlier file at `path` as it was.
FileWriteResult writeCaptureCsv(const std::string& path, const DisplayWindow& window,
                                ModelKind model, const EnglishText& english);

}  // namespace kovra
