#include "params/param_frames.h"

#include <gtest/gtest.h>

namespace kovra {
namespace {

TEST(ParamFrames, RequestsMatchTheDriversExamples) {
    EXPECT_EQ(buildReadRequest(30), "$00R001E02*\r");
    EXPECT_EQ(buildReadRequest(149), "$00R00957A*\r");
    EXPECT_EQ(buildWriteRequest(30, 100), "$00W001E006405*\r");
    EXPECT_EQ(buildWriteRequest(39, 127), "$00W0027007F07*\r");
    EXPECT_EQ(buildWriteRequest(50, 7000), "$00W00321B580C*\r");
    // The initialise request is a write of 0 to address 21 and carries that frame's checksum.
    EXPECT_EQ(buildWriteRequest(21, 0), kInitializeRequest);
}

}  // namespace
}  // namespace kovra
