#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

using engine::RenderSettings;

TEST(RenderSettings, FogVisibilityFallsLinearlyBetweenStartAndEnd) {
    RenderSettings::Reset();
    EXPECT_EQ(RenderSettings::FogVisibility(1e6f), 1.0f) << "no fog until it is turned on";
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 10.0f;
    RenderSettings::fogEndDistance = 30.0f;
    const float cases[][2] = {{0, 1}, {10, 1}, {20, 0.5f}, {25, 0.25f}, {30, 0}, {100, 0}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(RenderSettings::FogVisibility(c[0]), c[1]) << c[0];
    }
    RenderSettings::fogEndDistance = 10.0f;  // no range: a wall at the start
    EXPECT_EQ(RenderSettings::FogVisibility(9.9f), 1.0f);
    EXPECT_EQ(RenderSettings::FogVisibility(10.0f), 0.0f);
    RenderSettings::Reset();
}
