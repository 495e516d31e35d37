// The ".mon" parameter file: the table of one model as CP932 text with CR LF line ends, a
// header, one row per entry (name, value twice, range) and twelve closing "," lines.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

#include "params/param_page.h"
#include "params/param_tables.h"

namespace kovra {

// A saved set is 133 short lines, about 4 KiB: a file or a line far beyond that is no parameter
// set, and is refused before it is read whole.
inline constexpr std::size_t kMaxParamFileBytes = 64 * 1024;
inline constexpr std::size_t kMaxParamLineBytes = 1024;

enum class ParamFileResult {
    Ok,
    CannotOpen,   // not created, not found, write-protected, or beyond the bounds of a
                  // parameter set; the page shows message 207
    CannotWrite,  // the save did not complete; any earlier file stays as it was (message 207)
};

// "Kovra_" + model text + "_set parameter_" + "%Y%m%d%H%M%S" + ".mon".
std::string defaultParamFileName(std::string_view modelText, const std::tm& localTime);

// The file's bytes for `model`'s table as it stands.
std::string formatParamFile(ModelKind model);

// Saves `model`'s table to `path`, through a symbolic link to the file it names.
ParamFileResult saveParamFile(const std::string& path, ModelKind model);

// Why a file is not a whole parameter set, for callers that must not load a partial one.
struct ParamFileFault {
    enum class Kind {
        None,
        CannotOpen,
        Empty,          // not even a header
        NotParamFile,   // the first line is not the header a saved set begins with
        MissingRow,     // the file ends before this row
        MalformedRow,   // not "name,value,value,minimum,maximum" with whole numbers
        ValuesDiffer,   // the two value columns disagree, so which one was meant is unclear
        ValueTooLarge,  // beyond the driver's 16-bit word, which loading would cut
        TooLarge,       // more than kMaxParamFileBytes
        LineTooLong,    // a line of more than kMaxParamLineBytes
        NameMismatch,   // the row is named otherwise in the model's table: saved for another model
    };
    Kind kind = Kind::None;
    int line = 0;      // 1-based; the row of address a is line a - 28
    std::string name;  // NameMismatch: the row's name in the file (CP932)
};

// Checks that `path` holds a header and 120 well-formed rows named as in `model`'s table, as a
// save for that model produces them. The window loads looser files (loadParamFile), row by
// position; a write without a person looking first must not.
ParamFileFault checkParamFileWhole(const std::string& path, ModelKind model);

// Loads the third column of each row, by row position, into `model`'s table and the page's
// shownValues, then shows them in the active slots, sets fileLoaded and pushes; enabling Write
// and Initialize while the link is connected is the page's part. On CannotOpen nothing changes;
// a file beyond the bounds of a parameter set is CannotOpen.
ParamFileResult loadParamFile(const std::string& path, ModelKind model, ParamPage& page);

}  // namespace kovra
