/*
 * Feeds the frames-per-second display frames of chosen length and checks the reading, its colour
 * and the frame in which it appears. MakeDisplay puts the display on an object with or without a
 * Text, and the tests then step the engine by hand, so no result depends on the real clock.
 */
#include "ui/FPSDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/time/Time.h"

using namespace Bus_UI;

namespace {

class FPSDisplayTest : public UiTest {
protected:
    FPSDisplay* MakeDisplay(bool withText) {
        engine::GameObject* object = engine::GameObject::Create("fps");
        if (withText) {
            text = object->AddComponent<engine::Text>();
            // A text that no reading can produce, so finding it unchanged proves that the display
            // has not written yet.
            text->text = "waiting";
        }
        return object->AddComponent<FPSDisplay>();
    }

    engine::Text* text = nullptr;
};

}  // namespace

TEST_F(FPSDisplayTest, ShowsTheAverageRateOfEachIntervalInItsColour) {
    struct Case {
        const char* name;
        std::vector<float> steps;  // the frames' real durations
        float timeScale;
        const char* shown;
        engine::Color colour;
    };
    // Each row's steps add up to 0.5 s of real time, one interval, and as sums of powers of two
    // they do so exactly. The reading is the mean of the frames' own rates, not frames over time:
    // 0.25, 0.125 and 0.125 s give (4 + 8 + 8) / 3 = 6.67, not 3 / 0.5 = 6. With a time scale of
    // 2.5, a frame of 0.25 s counts as 2.5 / 0.25 = 10.
    const Case cases[] = {
        {"8 frames a second",
         {0.125f, 0.125f, 0.125f, 0.125f},
         1.0f,
         "8.00 FPS",
         engine::Color::Red},
        {"16 frames a second", std::vector<float>(8, 0.0625f), 1.0f, "16.00 FPS",
         engine::Color::Yellow},
        {"64 frames a second", std::vector<float>(32, 0.015625f), 1.0f, "64.00 FPS",
         engine::Color::Green},
        {"an uneven interval", {0.25f, 0.125f, 0.125f}, 1.0f, "6.67 FPS", engine::Color::Red},
        // The rate counts scaled time: exactly 10 and 30 are the lower edges of their colours.
        {"10 at the yellow edge", {0.25f, 0.25f}, 2.5f, "10.00 FPS", engine::Color::Yellow},
        {"30 at the green edge",
         {0.125f, 0.125f, 0.125f, 0.125f},
         3.75f,
         "30.00 FPS",
         engine::Color::Green},
        // A frame that took no time is left out instead of dividing by zero.
        {"a frame of no time", {0.25f, 0.0f, 0.25f}, 1.0f, "4.00 FPS", engine::Color::Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Shutdown();
        MakeDisplay(true);
        engine::Time::SetTimeScale(c.timeScale);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // Checked ahead of each step, so the reading has to come with the last one and no
            // sooner.
            EXPECT_EQ(text->text, "waiting") << "before the interval is over, frame " << i;
            engine::Engine::Step(c.steps[i]);
        }
        EXPECT_EQ(text->text, c.shown);
        EXPECT_EQ(text->color, c.colour.ToVec4());
    }
}

TEST_F(FPSDisplayTest, StartsAFreshIntervalAfterEachReading) {
    MakeDisplay(true);
    for (int i = 0; i < 4; ++i) {
        engine::Engine::Step(0.125f);
    }
    EXPECT_EQ(text->text, "8.00 FPS");
    // Again 0.5 s, at 1 / 0.03125 = 32. Were the four slow frames still counted, the mean would be
    // (4 * 8 + 16 * 32) / 20 = 27.2, and yellow.
    for (int i = 0; i < 16; ++i) {
        engine::Engine::Step(0.03125f);
    }
    EXPECT_EQ(text->text, "32.00 FPS") << "the slow frames before do not count";
    EXPECT_EQ(text->color, engine::Color::Green.ToVec4());
}

TEST_F(FPSDisplayTest, WithoutATextItSaysSoAndTurnsItselfOff) {
    // In place before the display exists, so that no message from its start is missed.
    engine::LogCapture log;
    FPSDisplay* display = MakeDisplay(false);
    engine::Engine::Step(0.125f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "The frames-per-second display needs a Text component on its own "
                             "object"));
    EXPECT_FALSE(display->enabled());
}
