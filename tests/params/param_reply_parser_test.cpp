/*
 * Each case feeds a reply, without its leading "$", to parseParamReply through a StringReader. It
 * then checks the shared status and value slots and what the reader still holds. The cases show
 * acknowledgements recognised up to a CR or LF, and read values taken from four hex digits of
 * either case. A reply that departs from the expected fields sets nothing.
 */
#include "params/param_reply_parser.h"

#include <gtest/gtest.h>

#include "link/link_flags.h"
#include "support/string_reader.h"

namespace kovra {
namespace {

// Stored before each case; every case that parses no read value expects it unchanged.
constexpr uint16_t kUntouched = 0xBEEF;  // paramReadValue before each case

struct ReplyCase {
    const char* name;
    std::string afterDollar;  // the reply without its leading "$"
    int32_t status;
    uint16_t value;
    std::string left;  // what the parser must leave for the framing
};

class ParamReplyParser : public testing::TestWithParam<ReplyCase> {};

TEST_P(ParamReplyParser, SetsTheReplySlot) {
    const ReplyCase& c = GetParam();
    paramReplyStatus.store(kParamReplyNone);
    paramReadValue.store(kUntouched);
    test::StringReader reader(c.afterDollar);
    parseParamReply(reader);
    EXPECT_EQ(paramReplyStatus.load(), c.status);
    EXPECT_EQ(paramReadValue.load(), c.value);
    EXPECT_EQ(reader.rest(), c.left);
}

// A mismatch stops the parser just after the field it checked: "01" leaves "W17*\r", the kind 'X'
// leaves "17*\r", and the code "18" leaves "*\r".
const ReplyCase kReplyCases[] = {
    {"WriteOkCr", "00W17*\r", kParamReplyOk, kUntouched, ""},
    {"WriteOkLf", "00W17*\n", kParamReplyOk, kUntouched, ""},
    {"WriteNg", "00W17/\r", kParamReplyNg, kUntouched, ""},
    {"WriteOtherTail", "00W17**", kParamReplyMalformed, kUntouched, ""},
    {"WriteWrongCodeSetsNothing", "00W18*\r", kParamReplyNone, kUntouched, "*\r"},
    {"WriteShortTailSetsNothing", "00W17*", kParamReplyNone, kUntouched, ""},
    {"ReadOk", "00R001E02*\r", kParamReplyOk, 0x001E, ""},
    {"ReadLargestIsUnsigned", "00RFFFF3A*\r", kParamReplyOk, 65535, ""},
    {"ReadLowercaseAndUnexaminedPair", "00R0012ab*\r", kParamReplyOk, 18, ""},
    {"ReadLowercaseDigits", "00Rbeef00*\n", kParamReplyOk, 0xBEEF, ""},
    {"ReadStopsAtNonHex", "00R00G100*\r", kParamReplyOk, 0, ""},
    {"ReadNg", "00R12/\r", kParamReplyNg, kUntouched, ""},
    {"ReadNgLf", "00R12/\n", kParamReplyNg, kUntouched, ""},
    {"ReadEleventhNotStar", "00R00640A#\r", kParamReplyMalformed, kUntouched, ""},
    {"ReadNoLineEnd", "00R0064AA*X", kParamReplyMalformed, kUntouched, ""},
    {"ReadShortTail", "00R006402*", kParamReplyMalformed, kUntouched, ""},
    {"ReadShortValueSetsNothing", "00R12", kParamReplyNone, kUntouched, ""},
    {"WrongStationSetsNothing", "01W17*\r", kParamReplyNone, kUntouched, "W17*\r"},
    {"UnknownKindSetsNothing", "00X17*\r", kParamReplyNone, kUntouched, "17*\r"},
    {"EmptySetsNothing", "", kParamReplyNone, kUntouched, ""},
};

INSTANTIATE_TEST_SUITE_P(Replies, ParamReplyParser, testing::ValuesIn(kReplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kovra
