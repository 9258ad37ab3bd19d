/*
 * Drives a physics bus in fixed frames and checks when its engine, door and brake sources play,
 * and how loud and how high the engine sounds. SetUp assembles bus, doors and clips, and each test
 * then acts through the pedals, the keys, the door animations or the sound setting. Effects show
 * only after Seconds has stepped the engine, so every change is followed by at least one frame
 * before a source is read.
 */
#include "level/BusSounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CarControllerFixture.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "flow/SaveScore.h"
#include "level/PlayerVariables.h"

namespace {

// Fills the clip with one constant sample value, since the tests look at whether and how long a
// source plays, not at the waveform. One second gives 8000 samples.
std::shared_ptr<engine::AudioClip> Tone(const char* name, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 8000.0f), 0.25f);
    return engine::AudioClip::Create(name, samples, 1, 8000);
}

// The test bus with its sounds, doors that open and close, and silent audio.
class BusSoundsTest : public CarControllerTest {
protected:
    void SetUp() override {
        CarControllerTest::SetUp();
        // A fresh store keeps a sound setting written by one test from reaching the next.
        engine::Store::Use(std::make_unique<engine::MemoryStore>());
        audio.Initialize(false);
        Ground();
        car = Bus();
        engine::GameObject& bus = car->gameObject();
        auto* doors = bus.AddComponent<engine::AnimationPlayer>();
        auto* variables = bus.AddComponent<PlayerVariables>();
        variables->doorAnimation = doors;
        // The clip names are what the door test passes to Play, so they have to match.
        variables->openAnimation = std::make_shared<engine::AnimationClip>("Open", 0.8f);
        variables->closeAnimation = std::make_shared<engine::AnimationClip>("Close", 0.8f);
        doors->AddClip(variables->openAnimation);
        doors->AddClip(variables->closeAnimation);
        sounds = bus.AddComponent<BusSounds>();
        // The clips are assigned after the component is added but before the first frame runs at
        // the end of SetUp.
        sounds->engineClip = Tone("Engine", 1.0f);
        sounds->doorOpenClip = Tone("Door Open", 0.9f);
        sounds->doorCloseClip = Tone("Door Close", 0.9f);
        sounds->brakeClip = Tone("Brake", 1.0f);
        Seconds(0.5f);  // settles on its wheels
    }
    void TearDown() override {
        audio.Shutdown();
        CarControllerTest::TearDown();
    }

    // Dereferences without a check, so the source must exist by now; the first test asserts that
    // it does.
    engine::AudioSource& Engine() const { return *sounds->EngineSource(); }
    engine::AnimationPlayer& Doors() const {
        return *car->GetComponent<PlayerVariables>()->DoorAnimation();
    }

    engine::AudioSystem audio;
    // Both point at components of the bus, which the fixture does not own and must not delete.
    CarController* car = nullptr;
    BusSounds* sounds = nullptr;
};

}  // namespace

TEST_F(BusSoundsTest, TheEngineNoteRisesWithSpeedAndSwellsWithTheThrottle) {
    ASSERT_NE(sounds->EngineSource(), nullptr);
    EXPECT_TRUE(Engine().isPlaying());
    EXPECT_TRUE(Engine().loop);
    EXPECT_NEAR(Engine().pitch, sounds->idlePitch, 0.01f);
    EXPECT_NEAR(Engine().volume, sounds->idleVolume, 0.01f);

    car->gasPedalUI->SetPressed(true);
    Seconds(4.0f);
    const float pulling = Engine().pitch;
    EXPECT_GT(pulling, sounds->idlePitch + 0.3f);
    EXPECT_GT(Engine().volume, sounds->idleVolume + 0.2f);

    // Volume and pitch part ways here. With the pedal released the volume returns to its idle
    // level, while the pitch is only required to drop below its value under throttle, as the bus
    // is still rolling.
    car->gasPedalUI->SetPressed(false);
    Seconds(1.0f);  // the pedal eases off
    EXPECT_LT(Engine().pitch, pulling) << "coasting, the load falls away";
    EXPECT_NEAR(Engine().volume, sounds->idleVolume, 0.01f);
}

TEST_F(BusSoundsTest, OnlyAHardStopAtSpeedSquealsAndOnlyOnce) {
    // The cases vary one condition at a time: the second brakes fully after a 4 s run-up, the
    // first swaps the keys for a lighter brake, and the third shortens the run-up to 0.4 s. Only
    // the second meets both conditions for a squeal.
    const struct {
        const char* name;
        std::vector<engine::Key> keys;
        float runUp;
        bool squeals;
    } cases[] = {
        {"the brake key alone brakes firmly but quietly", {engine::Key::S}, 4.0f, false},
        {"a full stop from speed", {engine::Key::Down, engine::Key::RightShift}, 4.0f, true},
        {"a full brake at walking pace",
         {engine::Key::Down, engine::Key::RightShift},
         0.4f,
         false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        car->gasPedalUI->SetPressed(true);
        Seconds(c.runUp);
        car->gasPedalUI->SetPressed(false);
        engine::InputFrame frame;
        for (engine::Key key : c.keys) {
            frame.PressKey(key);
        }
        // Published once, the keys stay held through all the frames below until Reset.
        engine::Input::Publish(frame);
        bool heard = false;
        int starts = 0;
        // Watches 150 frames, which is 2.5 s, and counts changes from silent to playing. A squeal
        // lasting many frames counts once, while one that stopped and started again would count
        // twice.
        for (int i = 0; i < 150; ++i) {
            Seconds(kFrame);
            const bool playing = sounds->BrakeSource()->isPlaying();
            starts += playing && !heard ? 1 : 0;
            heard = playing;
        }
        EXPECT_EQ(starts, c.squeals ? 1 : 0);
        engine::Input::Reset();
        // The same bus serves all cases, so it gets two seconds without keys before the next
        // run-up.
        Seconds(2.0f);
    }
}

TEST_F(BusSoundsTest, EachOpeningAndClosingOfTheDoorsHissesOnce) {
    // Only the animation is started; the sound has to follow from it within one frame.
    Doors().Play("Open");
    Seconds(kFrame);
    ASSERT_TRUE(sounds->DoorSource()->isPlaying());
    EXPECT_EQ(sounds->DoorSource()->clip, sounds->doorOpenClip);
    // A sound restarted on every frame would also report that it is playing, but its position
    // would stay near the start. An advancing position rules that out.
    const float started = sounds->DoorSource()->time();
    Seconds(0.4f);
    EXPECT_GT(sounds->DoorSource()->time(), started) << "not started again mid-way";
    // About 1.4 s have now passed, longer than the 0.9 s clip, so a source still playing would
    // mean it loops or was started again.
    Seconds(1.0f);
    EXPECT_FALSE(sounds->DoorSource()->isPlaying());

    Doors().Play("Close");
    Seconds(kFrame);
    EXPECT_TRUE(sounds->DoorSource()->isPlaying());
    EXPECT_EQ(sounds->DoorSource()->clip, sounds->doorCloseClip);
}

TEST_F(BusSoundsTest, WithSoundEffectsOffTheEngineRunsSilently) {
    SaveScore::Instance()->SetSoundEffectsVolume(0);
    Seconds(kFrame);
    // Muting works through the volume and leaves the source running, so the engine is heard again
    // one frame after the setting returns.
    EXPECT_TRUE(Engine().isPlaying());
    EXPECT_EQ(Engine().volume, 0.0f);
    SaveScore::Instance()->SetSoundEffectsVolume(1);
    Seconds(kFrame);
    EXPECT_NEAR(Engine().volume, sounds->idleVolume, 0.01f);
}
