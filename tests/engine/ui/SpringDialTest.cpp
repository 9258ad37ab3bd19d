#include "engine/ui/SpringDial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/ui/RawImage.h"

using namespace engine;

namespace {

// Where a pointer `degrees` round `centre` is (counter-clockwise from 3 o'clock, y up).
glm::vec2 Around(glm::vec2 centre, float degrees, float distance = 80.0f) {
    const float a = glm::radians(degrees);
    return centre + distance * glm::vec2(std::cos(a), std::sin(a));
}

SpringDial* MakeDial(const char* name = "Wheel") {
    return GameObject::Create(name)->AddComponent<SpringDial>();
}

}  // namespace

// The dial turns as far as the pointer goes round its centre, clockwise positive, and stops at
// maxTurn; past the stop the pointer slips, so turning back moves the dial at once.
TEST_F(UiTest, DialFollowsThePointerRoundItsCentre) {
    SpringDial* dial = MakeDial();
    dial->maxTurn = 135.0f;
    const glm::vec2 centre(200.0f, 200.0f);
    struct Step {
        float angle;  // the pointer's, counter-clockwise from 3 o'clock
        float turn;
    };
    const Step steps[] = {
        {90.0f, 0.0f},     // grabbed at the top: nothing turns yet
        {60.0f, 30.0f},    // clockwise
        {0.0f, 90.0f},     //
        {-45.0f, 135.0f},  // the stop
        {-90.0f, 135.0f},  // on past it: held there
        {-45.0f, 90.0f},   // and back at once
        {90.0f, -45.0f},   // the shorter way round: counter-clockwise 135
        {170.0f, -125.0f},
        {-170.0f, -135.0f},  // across 180 degrees: 20 more to the left, stopped at 10
    };
    for (const Step& s : steps) {
        dial->Drag(Around(centre, s.angle), centre, 100.0f);
        EXPECT_NEAR(dial->turn(), s.turn, 1e-3f) << "pointer at " << s.angle;
        EXPECT_NEAR(dial->value(), s.turn / 135.0f, 1e-5f);
    }
}

TEST_F(UiTest, DialIgnoresThePointerNearItsCentreAndTakesItUpAfresh) {
    SpringDial* dial = MakeDial();
    const glm::vec2 centre(0.0f, 0.0f);
    dial->Drag(Around(centre, 90.0f), centre, 100.0f);
    dial->Drag(Around(centre, 60.0f), centre, 100.0f);
    EXPECT_NEAR(dial->turn(), 30.0f, 1e-3f);
    // Through the middle to the other side: no jump of half a turn.
    dial->Drag(Around(centre, 0.0f, 10.0f), centre, 100.0f);
    dial->Drag(Around(centre, -120.0f), centre, 100.0f);
    EXPECT_NEAR(dial->turn(), 30.0f, 1e-3f);
    dial->Drag(Around(centre, -130.0f), centre, 100.0f);
    EXPECT_NEAR(dial->turn(), 40.0f, 1e-3f);
    // A dial of no size follows nothing.
    dial->Drag(Around(centre, 0.0f), centre, 0.0f);
    EXPECT_NEAR(dial->turn(), 40.0f, 1e-3f);
}

// Dragged by a real pointer through the UI: the mouse and a finger turn it, another finger
// elsewhere does not, and let go it springs back to the centre at its return speed.
TEST_F(UiTest, DialIsDraggedByAPointerAndSpringsBackWhenLetGo) {
    Canvas* canvas = MakeCanvas();
    GameObject* object = &MakeImage(canvas, "Wheel", {100, 100}, {200, 200})->gameObject();
    object->AddComponent<HoldButton>();
    auto* dial = object->AddComponent<SpringDial>();
    dial->maxTurn = 120.0f;
    dial->returnSpeed = 600.0f;
    MakeImage(canvas, "Gas", {1000, 0}, {200, 300})->gameObject().AddComponent<HoldButton>();
    const glm::vec2 centre(200.0f, 200.0f);

    script.PointerDown(Around(centre, 0.0f));
    Frame();
    EXPECT_TRUE(dial->held());
    script.PointerMove(Around(centre, -60.0f));
    Frame();
    EXPECT_NEAR(dial->turn(), 60.0f, 1e-3f);
    script.TouchDown(7, {1100, 100});  // the other hand on the pedal
    script.PointerMove(Around(centre, -90.0f));
    Frame();
    EXPECT_NEAR(dial->turn(), 90.0f, 1e-3f);
    EXPECT_NEAR(dial->value(), 0.75f, 1e-5f);

    script.PointerUp(Around(centre, -90.0f));
    const float frame = 1.0f / 60.0f;
    Frame(frame);
    EXPECT_FALSE(dial->held());
    EXPECT_NEAR(dial->turn(), 90.0f - 600.0f * frame, 1e-3f);
    Frame(0.1f);
    EXPECT_NEAR(dial->turn(), 20.0f, 1e-3f);
    Frame(0.1f);
    EXPECT_EQ(dial->turn(), 0.0f) << "stops at the centre";

    // A finger grabs it as the mouse did, and turns it the other way.
    script.TouchDown(3, Around(centre, 90.0f));
    Frame();
    script.TouchMove(3, Around(centre, 135.0f));
    Frame();
    EXPECT_NEAR(dial->turn(), -45.0f, 1e-3f);
    script.TouchUp(7, {1100, 100});
    Frame(0.0f);
    EXPECT_NEAR(dial->turn(), -45.0f, 1e-3f) << "lifting the other finger changes nothing";
}

TEST_F(UiTest, HeldByCodeTheDialStaysUntilReleasedAndAHiddenOneStandsStraight) {
    SpringDial* dial = MakeDial();
    dial->maxTurn = 90.0f;
    const struct {
        float hold;
        float turn;
    } holds[] = {{45.0f, 45.0f},
                 {-200.0f, -90.0f},
                 {1e9f, 90.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 0.0f}};
    for (const auto& h : holds) {
        dial->Hold(h.hold);
        Frame(0.5f);
        EXPECT_EQ(dial->turn(), h.turn) << h.hold;
        EXPECT_TRUE(dial->held());
    }
    dial->Hold(60.0f);
    dial->Release();
    Frame(0.05f);
    EXPECT_NEAR(dial->turn(), 60.0f - 540.0f * 0.05f, 1e-3f);
    dial->Hold(60.0f);
    dial->gameObject().SetActive(false);
    dial->gameObject().SetActive(true);
    EXPECT_EQ(dial->turn(), 0.0f);
    EXPECT_FALSE(dial->held());

    dial->maxTurn = 0.0f;  // a dial that cannot turn reads straight ahead
    EXPECT_EQ(dial->value(), 0.0f);
}

// The face shows the frame of the sheet nearest the turn: frames go clockwise, the first at the
// bottom-left, along the row and up.
TEST_F(UiTest, DialShowsItsTurnOnItsFaceSheet) {
    SpringDial* dial = MakeDial();
    auto* face = dial->gameObject().AddComponent<RawImage>();
    dial->face = face;
    dial->frames = 12;  // every 30 degrees
    dial->columns = 4;  // in three rows
    dial->period = 360.0f;
    dial->maxTurn = 180.0f;
    const struct {
        float turn;
        int frame;
        glm::vec4 uv;
    } cases[] = {
        {0.0f, 0, {0.0f, 0.0f, 0.25f, 1.0f / 3.0f}},
        {14.0f, 0, {0.0f, 0.0f, 0.25f, 1.0f / 3.0f}},
        {16.0f, 1, {0.25f, 0.0f, 0.25f, 1.0f / 3.0f}},
        {150.0f, 5, {0.25f, 1.0f / 3.0f, 0.25f, 1.0f / 3.0f}},
        {-30.0f, 11, {0.75f, 2.0f / 3.0f, 0.25f, 1.0f / 3.0f}},
        {-180.0f, 6, {0.5f, 1.0f / 3.0f, 0.25f, 1.0f / 3.0f}},
        {-5.0f, 0, {0.0f, 0.0f, 0.25f, 1.0f / 3.0f}},  // rounds up to a whole turn
    };
    for (const auto& c : cases) {
        dial->Hold(c.turn);
        EXPECT_EQ(dial->FaceFrame(), c.frame) << c.turn;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(face->uvRect[i], c.uv[i], 1e-6f) << c.turn << " [" << i << "]";
        }
    }
    dial->period = 120.0f;  // a picture that repeats every third of a turn
    dial->Hold(130.0f);
    EXPECT_EQ(dial->FaceFrame(), 1);
}
