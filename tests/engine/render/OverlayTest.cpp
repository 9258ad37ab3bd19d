#include "engine/render/Overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/OverlayPainter.h"

using engine::Overlay;
using engine::OverlayPainter;

namespace {

class NullPainter : public OverlayPainter {
public:
    glm::vec2 size() const override { return {1280, 720}; }
    void DrawRect(const Rect&, const glm::vec4&) override {}
    void DrawTexture(const Rect&, const engine::Texture&, const glm::vec4&, const Rect&) override {}
    void DrawText(std::string_view, const Rect&, float, const glm::vec4&,
                  engine::TextAnchor) override {}
    void PushClip(const Rect&) override {}
    void PopClip() override {}
};

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override { Overlay::Reset(); }
    void TearDown() override { Overlay::Reset(); }
    NullPainter painter;
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(OverlayTest, DrawsByOrderThenByArrival) {
    Overlay::AddDrawer([&](OverlayPainter&) { calls.push_back("hud"); }, 0);
    Overlay::AddDrawer([&](OverlayPainter&) { calls.push_back("popup"); }, 10);
    Overlay::AddDrawer([&](OverlayPainter&) { calls.push_back("hud2"); }, 0);
    Overlay::AddDrawer([&](OverlayPainter&) { calls.push_back("backdrop"); }, -5);
    Overlay::DrawAll(painter);
    EXPECT_EQ(calls, (std::vector<std::string>{"backdrop", "hud", "hud2", "popup"}));
}

TEST_F(OverlayTest, ChangesDuringDrawingApplyAtOnceForRemovalsAndNextFrameForAdditions) {
    int second = 0;
    Overlay::AddDrawer([&](OverlayPainter&) {
        calls.push_back("first");
        Overlay::RemoveDrawer(second);
        Overlay::AddDrawer([&](OverlayPainter&) { calls.push_back("late"); });
    });
    second = Overlay::AddDrawer([&](OverlayPainter&) { calls.push_back("second"); });
    Overlay::DrawAll(painter);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_EQ(Overlay::drawerCount(), 2u);
}
