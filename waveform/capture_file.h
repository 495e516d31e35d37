// A saved capture read back for the screen: the CSV that the Pulse Monitor's export and
// `kovra-cli capture` write (capture_csv.h), with or without its t_trigger_ms column, becomes a
// display window again, its values back in the units the rings keep. A file of any other shape is
// refused whole, naming the line at fault; nothing of it is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/model_facts.h"
#include "waveform/signal_table.h"
#include "waveform/waveform_capture.h"

namespace kovra {

// A saved window is a few tens of kilobytes; anything over this is refused before it is read.
inline constexpr std::size_t kCaptureFileLimitBytes = 1024 * 1024;

enum class CaptureFileFault {
    None,
    CannotRead,  // no regular file that could be opened and read
    TooLarge,    // over kCaptureFileLimitBytes
    Heading,     // the first line is not a capture's heading
    FieldCount,  // a row without one field per column
    NotANumber,  // a field that is not a value of its column as the export writes it
    CutOff,      // the file ends inside a row
    Order,       // sample numbers that do not count up by one or beyond a window, times that go
                 // back, two trigger marks
    NoSample,    // a heading without a signal column or without a row
};

struct CaptureFile {
    CaptureFileFault fault = CaptureFileFault::None;
    int line = 0;  // the line at fault, counted from 1; 0 for the file as a whole
    // The model whose signal names the headings carry.
    ModelKind model = kModelRx11;
    // The saved rows as window samples 0..count, the signal columns as channels 1 onwards, the
    // trigger mark as the trigger sample; a file without one is a free-run window.
    DisplayWindow window;
};

// The bytes of a saved capture; `english` names the signals as the export headed them.
CaptureFile parseCaptureCsv(std::string_view text, const EnglishText& english);
// The file at `path`, refused unread when it is no regular file or over the limit.
CaptureFile readCaptureFile(const std::string& path, const EnglishText& english);

}  // namespace kovra
