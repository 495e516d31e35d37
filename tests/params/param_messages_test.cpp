/*
 * Checks that messageArguments orders a message's numbers for the language: English puts the value
 * before the address, Japanese puts the address first, an absent value is dropped, and a message
 * with neither yields no arguments.
 */
#include "params/param_messages.h"

#include <gtest/gtest.h>

#include "resources/en/resource_ids.h"

namespace kovra {
namespace {

using Args = std::vector<int32_t>;

TEST(ParamMessages, PlaceholderOrderFollowsTheLanguage) {
    constexpr int32_t kEnglish = 0;
    constexpr int32_t kJapanese = 1;
    const ParamMessage both{res::kStrParamOutOfRange, 39, 128};
    EXPECT_EQ(messageArguments(both, kEnglish), (Args{128, 39}));
    EXPECT_EQ(messageArguments(both, kJapanese), (Args{39, 128}));
    const ParamMessage addressOnly{res::kStrParamReadNg, 30, std::nullopt};
    EXPECT_EQ(messageArguments(addressOnly, kEnglish), (Args{30}));
    EXPECT_EQ(messageArguments(addressOnly, kJapanese), (Args{30}));
    EXPECT_EQ(messageArguments(ParamMessage{res::kStrReadTimeout}, kEnglish), Args{});
}

}  // namespace
}  // namespace kovra
