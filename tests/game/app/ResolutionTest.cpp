/*
 * Checks how a frame size becomes a resolution class with its factor and vertical offset, and that
 * apply() writes them to the static Settings.
 */
#include "game/app/Resolution.h"

#include <gtest/gtest.h>

#include "game/data/Settings.h"

namespace {

// 721 is HDR but 720 is HD, and 361 is HD but 360 is SD: a width equal to a bound belongs to the
// lower class.
TEST(ResolutionTest, TheClassFollowsTheFrameWidthWithStrictBounds) {
    const struct {
        float width;
        const char* resType;
        float resFactor;
    } cases[] = {
        {1080, "HDR", 1}, {721, "HDR", 1}, {720, "HD", 2}, {480, "HD", 2},
        {361, "HD", 2},   {360, "SD", 4},  {240, "SD", 4},
    };
    for (const auto& resolutionCase : cases) {
        SCOPED_TRACE(resolutionCase.width);
        const Resolution resolution =
            Resolution::forFrame(resolutionCase.width, resolutionCase.width * 1.6f);
        EXPECT_EQ(resolution.resType, resolutionCase.resType);
        EXPECT_EQ(resolution.resFactor, resolutionCase.resFactor);
    }
}

// The expected values fit 100 * (height / width - 1.6): 1920 / 1080 gives 17.78, while 1600 / 1200
// gives a negative offset.
TEST(ResolutionTest, TheOffsetCentresTheDesignAreaVertically) {
    EXPECT_NEAR(Resolution::forFrame(1080, 1920).offsetY, 17.78f, 0.01f);
    EXPECT_FLOAT_EQ(Resolution::forFrame(400, 640).offsetY, 0);              // the desktop window
    EXPECT_FLOAT_EQ(Resolution::forFrame(1200, 1600).offsetY, -26.666666f);  // wider than 10:16
}

TEST(ResolutionTest, ApplyWritesTheSettings) {
    Resolution::forFrame(360, 640).apply();
    EXPECT_EQ(Settings::resType, "SD");
    EXPECT_EQ(Settings::resFactor, 4);
    EXPECT_NEAR(Settings::offsetY, 17.78f, 0.01f);
    // Settings outlive the test, so the SD values are replaced by those of a 1080 wide frame.
    Resolution::forFrame(1080, 1920).apply();
}

}  // namespace
