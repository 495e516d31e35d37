/*
 * Builds the range caption of a shown parameter from its unit run and the bounds that paramTable
 * holds for the model. templateRangeCaption takes the caption of the first model on which the
 * address is configurable.
 */
#include "params/range_captions.h"

#include "link/number_text.h"
#include "params/param_tables.h"

namespace kovra {
namespace {

// The unit before the bracket, and what follows it: the time captions end in a space.
struct CaptionUnit {
    int firstAddress;
    int lastAddress;
    const char* unit;
    const char* tail;
};

// Addresses outside these runs get no caption. For example, address 32 yields "(×0.01) sec[0 ～
// 500] ", with the trailing space.
constexpr CaptionUnit kCaptionUnits[] = {
    {30, 31, "%", ""},
    {32, 33, "(×0.01) sec", " "},
    {37, 37, "(×0.1) sec", " "},
    {38, 38, "(×0.01) sec", " "},
    {39, 49, "", ""},
    {50, 51, "%", ""},
    {130, 137, "rpm", ""},
    {138, 145, "%", ""},
};

}  // namespace

std::optional<std::string> rangeCaption(ModelKind model, int address) {
    for (const CaptionUnit& unit : kCaptionUnits) {
        if (address < unit.firstAddress || address > unit.lastAddress) continue;
        const ParamDef& entry = paramTable(model)[paramIndexOfAddress(address)];
        std::string caption = unit.unit;
        caption += '[';
        appendInteger(caption, entry.minValue);
        caption += " ～ ";
        appendInteger(caption, entry.maxValue);
        caption += ']';
        return caption + unit.tail;
    }
    return std::nullopt;
}

std::optional<std::string> templateRangeCaption(int address) {
    // Model kinds are tried in increasing order, and the first configurable one decides. An
    // address configurable on no model gets nothing, even if a run covers it.
    for (ModelKind model = 0; model < kModelCount; ++model) {
        if (addressConfigurable(model, address)) return rangeCaption(model, address);
    }
    return std::nullopt;
}

}  // namespace kovra
