// The ".mon" parameter file: the table of one model as CP932 text with CR LF line ends, a
// header, one row per entry (name, value twice, range) and twelve closing "," lines.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "params/param_page.h"
#include "params/param_tables.h"

namespace kovra {

enum class ParamFileResult {
    Ok,
    CannotOpen,   // not created, not found or write-protected; the page shows message 207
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
    };
    Kind kind = Kind::None;
    int line = 0;  // 1-based; the row of address a is line a - 28
};

// Checks that `path` holds a header and 120 well-formed rows, as a save produces them. The
// window loads looser files (loadParamFile); a write without a person looking first must not.
ParamFileFault checkParamFileWhole(const std::string& path);

// Loads the third column of each row, by row position, into `model`'s table and the page's
// shownValues, then shows them in the active slots, sets fileLoaded and pushes; enabling Write
// and Initialize while the link is connected is the page's part. On CannotOpen nothing changes.
ParamFileResult loadParamFile(const std::string& path, ModelKind model, ParamPage& page);

}  // namespace kovra
