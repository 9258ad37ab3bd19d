#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

namespace {

void ExpectRect(const ScreenRect& actual, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, max.y, 1e-3f);
}

}  // namespace

// A 200x100 box 20 reference pixels in from the top-right corner.
TEST_F(UiTest, TopRightBoxFollowsTheScreenSize) {
    struct Case {
        int width, height;
        glm::vec2 min, max;
    };
    // 1024x768: scale = 2^((log2(0.8) + log2(1.0667)) / 2) = sqrt(0.8 * 1.0667) = 0.92376.
    const Case cases[] = {
        {1280, 720, {1060, 600}, {1260, 700}},
        {2560, 1440, {2120, 1200}, {2520, 1400}},
        {1024, 768, {820.7728f, 657.1488f}, {1005.5248f, 749.5248f}},
    };
    Canvas* canvas = MakeCanvas();
    GameObject* box = GameObject::Create("box");
    box->transform().SetParent(&canvas->transform(), false);
    auto* rect = box->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(1.0f);
    rect->sizeDelta = {200, 100};
    rect->anchoredPosition = {-20, -20};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        script.SetScreenSize(c.width, c.height);
        Frame();
        ExpectRect(rect->screenRect(), c.min, c.max);
    }
}

TEST_F(UiTest, MatchingHeightScalesByHeightOnly) {
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({1024, 768}, {1280, 720}, 1.0f), 768.0f / 720.0f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({1024, 768}, {1280, 720}, 0.0f), 0.8f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor({0, 768}, {1280, 720}, 0.5f), 1.0f);  // minimised window
}

// Stretched anchors take the parent's size; a parent's scale shrinks its children's offsets too.
TEST_F(UiTest, StretchedChildOfAScaledPanel) {
    script.SetScreenSize(2560, 1440);  // canvas scale 2
    Frame();
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeRect(canvas, "panel", {100, 100}, {400, 200});
    panel->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // Pivot at the bottom-left corner: the panel covers 200x100 reference pixels from (100,100).
    ExpectRect(panel->GetComponent<RectTransform>()->screenRect(), {200, 200}, {600, 400});

    GameObject* inset = GameObject::Create("inset");
    inset->transform().SetParent(&panel->transform(), false);
    auto* rect = inset->AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {-40, -40};  // 20 in on every side, in the panel's own units
    ExpectRect(rect->screenRect(), {220, 220}, {580, 380});

    // An object in between without a RectTransform passes its parent's rectangle on.
    GameObject* group = GameObject::Create("group");
    group->transform().SetParent(&panel->transform(), false);
    inset->transform().SetParent(&group->transform(), false);
    ExpectRect(rect->screenRect(), {220, 220}, {580, 380});
    EXPECT_EQ(rect->rootCanvas(), canvas);
}

// The layout ignores the Transform's x and y under a RectTransform, so the position that moves an
// element on the screen is the anchored one there, and the Transform's elsewhere.
TEST_F(UiTest, LayoutPositionIsTheAnchoredOneUnderARectangleAndTheTransformsElsewhere) {
    GameObject* plain = GameObject::Create("plain");
    GameObject* laidOut = GameObject::Create("laid out");
    auto* rect = laidOut->AddComponent<RectTransform>();
    for (GameObject* object : {plain, laidOut}) {
        object->transform().SetLocalPosition({7, 8, 9});
    }
    rect->anchoredPosition = {1, 2};
    EXPECT_EQ(RectTransform::LayoutPositionOf(plain->transform()), glm::vec3(7, 8, 9));
    EXPECT_EQ(RectTransform::LayoutPositionOf(laidOut->transform()), glm::vec3(1, 2, 9));

    for (GameObject* object : {plain, laidOut}) {
        RectTransform::SetLayoutPosition(object->transform(), {3, 4, 5});
        EXPECT_EQ(RectTransform::LayoutPositionOf(object->transform()), glm::vec3(3, 4, 5))
            << object->name;
        EXPECT_EQ(object->transform().localPosition(), glm::vec3(3, 4, 5)) << object->name;
    }
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(3, 4));
}
