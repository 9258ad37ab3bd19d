#include "app/gl/GlRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/gl/GlStreamBuffer.h"
#include "engine/render/Overlay.h"
#include "engine/render/OverlayPainter.h"
#include "engine/render/StaticBatcher.h"
#include "tests/app/gl/GlRendererFixture.h"

using engine::GameObject;
using engine::MeshRenderer;

TEST_F(GlRendererTest, CountsEveryDrawAndWhatTheCameraCouldNotSee) {
    BuildStreet();
    Draw();
    // The ground and sixteen houses; the three boxes behind the camera are culled. The shadow
    // pass draws too: everything in view, and what stands between it and the sun.
    const GlRenderer::FrameCounts& counts = renderer().lastFrame();
    EXPECT_EQ(counts.drawCalls - counts.shadowDrawCalls, 17);
    EXPECT_GE(counts.shadowDrawCalls, 17);
    EXPECT_EQ(counts.culled, 3);

    // The overlay's quads go in one draw per texture: rects, an empty clip and more rects are
    // one draw, the text another.
    engine::Overlay::AddDrawer([](engine::OverlayPainter& painter) {
        painter.DrawRect({10, 10, 50, 20}, {1, 0, 0, 1});
        painter.PushClip({0, 0, 100, 100});
        painter.PopClip();
        painter.DrawRect({10, 40, 50, 20}, {0, 1, 0, 1});
        painter.DrawText("42", {10, 70, 80, 30}, 20.0f, {1, 1, 1, 1});
    });
    Draw();
    EXPECT_EQ(counts.drawCalls - counts.shadowDrawCalls, 17 + 2);
}

TEST_F(GlRendererTest, AJoinedStreetLooksAsItDidInFewerDraws) {
    BuildStreet();
    const std::vector<uint8_t> before = Draw();
    const int drawsBefore = renderer().lastFrame().drawCalls;

    const engine::StaticBatcher::Result joined =
        engine::StaticBatcher::Combine(*street, {24.0f, 24.0f});
    EXPECT_EQ(joined.sources, 20);
    const std::vector<uint8_t> after = Draw();
    EXPECT_LT(renderer().lastFrame().drawCalls, drawsBefore / 2);

    ASSERT_EQ(before.size(), after.size());
    int differing = 0;
    int distinct = 0;
    for (size_t i = 0; i < before.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(int(before[i + c]) - int(after[i + c])));
        }
        differing += worst > 2 ? 1 : 0;
        distinct += before[i] != before[0] || before[i + 1] != before[1] ? 1 : 0;
    }
    // A picture of the street, not of the sky alone.
    EXPECT_GT(distinct, kWidth * kHeight / 4);
    // Only rounding: a few pixels along edges at most.
    EXPECT_LE(differing, kWidth * kHeight / 1000) << differing << " pixels differ";
}

TEST_F(GlRendererTest, StreamBufferKeepsItsStorageUnlessItMustGrow) {
    GlStreamBuffer buffer;
    buffer.Create();
    std::vector<uint8_t> data(200000, 7);
    buffer.Write(data.data(), 1000);
    const size_t first = buffer.capacity();
    EXPECT_GE(first, 1000u);
    for (size_t bytes : {size_t{10}, size_t{1000}, first}) {
        buffer.Write(data.data(), bytes);
        EXPECT_EQ(buffer.capacity(), first);
    }
    buffer.Write(data.data(), first + 1);
    EXPECT_GE(buffer.capacity(), first * 2);
    buffer.Write(data.data(), data.size());
    EXPECT_GE(buffer.capacity(), data.size());
}
