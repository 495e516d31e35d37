// The one open serial port (termios): raw 8N1 at 115200, no flow control, DTR and RTS off,
// exclusive use, reads that return at once with what is buffered.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kovra {

struct SerialLink {
    int fd = -1;
    // An eventfd in every read's poll: once signalled, reads return at once until the link closes.
    int wakeFd = -1;
    std::string portPath;  // the device path that was opened, "/dev/" + port name
};

// The open link, or null while no port is open. Set and cleared by the user-interface thread
// only while no worker thread runs (thread start and join order the accesses).
extern SerialLink* activeLink;

enum class OpenError {
    None,
    NotFound,          // no such device
    PermissionDenied,  // the user is not in the group that owns the device
    Busy,              // another program holds the port
    NotASerialPort,    // the path is not a terminal device
    ConfigureFailed,   // the line settings could not be applied
};

struct OpenResult {
    SerialLink* link = nullptr;  // set on success (and equal to activeLink)
    OpenError error = OpenError::None;
    int systemError = 0;  // errno of the failing call
};

// The device path for a port name: "/dev/" + name; a name that already is a path is kept.
std::string portPathFor(const std::string& portName);

// Opens and configures the port; on failure nothing stays open and activeLink stays null.
OpenResult openLink(const std::string& portName);
// Closes activeLink and sets it to null; does nothing when no link is open.
void closeLink();

// Why opening failed, for the user, beside the program's own fixed message: a string id and the
// texts for its "%s" placeholders in order. The texts are the string table's, in the user's
// language.
struct OpenFailureMessage {
    int stringId = 0;  // 0 when nothing failed
    std::vector<std::string> arguments;
};

// The system's reason of 266 comes in the program's language (link/language_index.h).
OpenFailureMessage openFailureMessage(const OpenResult& result, const std::string& portPath,
                                      int languageIndex);

enum class FrameWriteError {
    None,
    NoLink,      // no port is open
    TimedOut,    // the line took fewer than all characters within kWriteTimeout
    DeviceGone,  // the device reported an error (unplugged, hung up) until the bound ran out
};

// What a frame write achieved: how many characters reached the line, and why not all did.
struct FrameWriteResult {
    std::size_t written = 0;
    FrameWriteError error = FrameWriteError::None;

    bool complete() const { return error == FrameWriteError::None; }
};

// Writes all `length` characters to activeLink or gives up after kWriteTimeout.
FrameWriteResult writeFrame(const char* text, std::size_t length);
// Reads exactly `count` characters from activeLink, or fewer when kReadTimeout runs out or reads
// are interrupted. A failed read (device gone) counts as an empty one.
std::size_t readExact(char* buffer, std::size_t count);
// The same wait for `count` characters, but each read takes everything waiting, up to `capacity`
// (at least `count`): returns how many arrived, which may be more than `count`.
std::size_t readAtLeast(char* buffer, std::size_t count, std::size_t capacity);
// True when activeLink's device has hung up: unplugged, or the far end of a pseudo-terminal
// closed. Looks without waiting; any thread.
bool linkDeviceGone();
// Makes every read of activeLink, the current one included, return at once until the link closes,
// so a receive thread asked to stop does not sit out its bound on a silent line. Any thread.
void interruptReads();

}  // namespace kovra
