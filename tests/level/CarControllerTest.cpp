/*
 * Drives a simulated bus by stepping the engine and checks how pedals, keys, steering, pauses,
 * slopes, curbs and trigger volumes change its motion. A typical test lays ground, builds a bus,
 * presses an on-screen control or publishes an input frame, lets simulated time pass and then
 * reads speed, brake level, steering or position. A control stays pressed and a published frame
 * stays in force until the test changes it. Engine, clock and input are global, so the loops over
 * several cases shut the engine down and build a new ground and bus for each case.
 */
#include "CarControllerFixture.h"

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/Input.h"
#include "engine/object/Objects.h"
#include "engine/physics/Rigidbody.h"

using engine::Rigidbody;

TEST_F(CarControllerTest, InitializeRunsOnceAndSetsTheStep) {
    // Starts from a step other than the expected 0.02, so the check below passes only if building
    // the bus set it.
    engine::Time::SetFixedDeltaTime(0.01f);
    Ground();
    CarController* car = Bus();
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    ASSERT_TRUE(car->rigid);
    EXPECT_EQ(car->rigid.Get(), car->GetComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(car->rigid->maxAngularVelocity, 5.0f);
    EXPECT_FLOAT_EQ(car->rigid->mass, 12000.0f);

    // The engine's own call before the first frame changes nothing any more.
    car->rigid->maxAngularVelocity = 3.0f;
    // Both values now differ from what initialization writes. A second run during the next frames
    // would bring back 5 and 0.02.
    engine::Time::SetFixedDeltaTime(0.01f);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(car->rigid->maxAngularVelocity, 3.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.01f);
}

TEST_F(CarControllerTest, BrakeLevelFollowsThePedals) {
    // The level is read directly after act returns, so act itself must let enough time pass for a
    // control to ramp up.
    struct Case {
        std::string name;
        std::function<void(CarController&)> act;
        float level;
    };
    const std::vector<Case> cases = {
        {"accelerating",
         [](CarController& c) {
             c.gasPedalUI->SetPressed(true);
             Seconds(1.0f);
         },
         0.0f},
        {"coasting", [](CarController&) { Seconds(1.0f); }, 0.04f},
        {"full pedal while moving",
         [](CarController& c) {
             c.gasPedalUI->SetPressed(true);
             Seconds(4.0f);
             c.gasPedalUI->SetPressed(false);
             // Releasing the gas comes first, and 0.6 s lets the pedal reach its full 0.75 while
             // the bus still rolls forwards. After a stop the same pedal would reverse the bus,
             // and the level would read 0.
             c.brakePedalUI->SetPressed(true);
             Seconds(0.6f);
         },
         0.75f},
        {"brake key while moving: firm, never hard",
         [](CarController& c) {
             c.gasPedalUI->SetPressed(true);
             Seconds(4.0f);
             c.gasPedalUI->SetPressed(false);
             // Alone, the key settles at 0.39 of the full 0.75, which is 0.2925. The next case
             // adds Shift and gets the whole 0.75.
             Keys({engine::Key::S});
             Seconds(0.5f);
         },
         0.75f * 0.39f},
        {"Shift and the brake key while moving",
         [](CarController& c) {
             c.gasPedalUI->SetPressed(true);
             Seconds(4.0f);
             c.gasPedalUI->SetPressed(false);
             Keys({engine::Key::Down, engine::Key::RightShift});
             Seconds(0.5f);
         },
         0.75f},
        {"trigger pulled halfway while moving",
         [](CarController& c) {
             c.gasPedalUI->SetPressed(true);
             Seconds(4.0f);
             c.gasPedalUI->SetPressed(false);
             engine::InputFrame frame;
             // The trigger brakes in proportion to its travel: 0.5 gives 0.75 x 0.5 = 0.375.
             frame.SetAxis(engine::ControllerAxis::LeftTrigger, 0.5f);
             engine::Input::Publish(frame);
             Seconds(0.5f);
         },
         0.75f * 0.5f},
        {"handbrake while coasting",
         [](CarController& c) {
             // The level is the mean over four wheels. Two keep the coasting 0.04 and two get 1
             // from the handbrake, so 2.08 / 4 = 0.52.
             c.handbrakeUI->SetPressed(true);
             Seconds(1.0f);
         },
         (0.04f + 0.04f + 1.0f + 1.0f) / 4.0f},
        {"held", [](CarController& c) { c.DisableRigidBody(); }, 100.0f},
        {"paused", [](CarController& c) { c.Pause(); }, 100.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        engine::Engine::Shutdown();
        // Keys and trigger travel published by one case must not brake the bus of the next.
        engine::Input::Reset();
        Ground();
        CarController* car = Bus();
        // Lets the bus come to rest on its suspension before the case acts. The held and paused
        // cases add no time of their own, so their 100 has to be there at once.
        Seconds(0.5f);
        test.act(*car);
        EXPECT_NEAR(car->brakeLevel(), test.level, 1e-4f);
    }
}

TEST_F(CarControllerTest, BrakeKeyStopsTheBusThenReversesAtFull) {
    Ground();
    CarController* car = Bus();
    car->gasPedalUI->SetPressed(true);
    Seconds(4.0f);
    car->gasPedalUI->SetPressed(false);
    Keys({engine::Key::S});
    Seconds(2.5f);
    // The speed field is positive in reverse too, so the direction is read from the sign of the
    // velocity along the forward axis.
    EXPECT_LT(glm::dot(car->rigid->velocity(), car->transform().forward()), 0.0f);
    // Reversing is not braking: the key drives back as hard as the on-screen pedal.
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(car->brakeLevel(), 0.0f);
    // speed is three times the metres per second while reverseTopSpeed is in metres per second.
    // Full reverse therefore reads 3 x reverseTopSpeed, and 1.5 x is half of it.
    EXPECT_GT(car->speed, 1.5f * car->reverseTopSpeed);  // half the top speed by now
}

TEST_F(CarControllerTest, AcceleratesToATopSpeedAndStaysUpright) {
    Ground();
    CarController* car = Bus();
    Seconds(0.5f);
    car->gasPedalUI->SetPressed(true);
    Seconds(3.0f);
    float early = car->speed;
    EXPECT_GT(early, 5.0f);
    // Together with the first 3 s this makes 30 s of full gas, enough to level off. The band of 50
    // to 70 is about 16.7 to 23.3 m/s.
    Seconds(27.0f);
    EXPECT_GT(car->speed, early);
    EXPECT_GE(car->speed, 50.0f);
    EXPECT_LE(car->speed, 70.0f);
    EXPECT_NEAR(car->speed, glm::length(car->rigid->velocity()) * 3.0f, 0.5f);
    EXPECT_GT(Position(*car).z, 300.0f);
    EXPECT_NEAR(Position(*car).x, 0.0f, 1.0f);
    EXPECT_GT(UpDot(*car), 0.99f);
}

TEST_F(CarControllerTest, SteersBothWays) {
    struct Case {
        const char* name;
        bool right;
    };
    // Both directions run the same drive on a new bus. Heading and sideways position are both
    // checked, so the bus has to follow its wheels and not merely rotate.
    for (const Case& test : {Case{"right", true}, Case{"left", false}}) {
        SCOPED_TRACE(test.name);
        engine::Engine::Shutdown();
        Ground();
        CarController* car = Bus();
        car->gasPedalUI->SetPressed(true);
        Seconds(4.0f);
        (test.right ? car->rightArrowUI : car->leftArrowUI)->SetPressed(true);
        Seconds(3.0f);
        // Turning right swings +Z towards +X (heading up from 0), left the other way.
        glm::vec3 forward = car->transform().forward();
        // With x as the first argument the angle is 0 along +Z and grows towards +X: a forward of
        // (0.5, 0, 0.87) reads 30 degrees and (-0.5, 0, 0.87) reads -30.
        float turned = glm::degrees(std::atan2(forward.x, forward.z));
        if (test.right) {
            EXPECT_GT(turned, 20.0f);
            EXPECT_GT(Position(*car).x, 1.0f);
        } else {
            EXPECT_LT(turned, -20.0f);
            EXPECT_LT(Position(*car).x, -1.0f);
        }
        EXPECT_GT(UpDot(*car), 0.98f);
    }
}

TEST_F(CarControllerTest, BrakePedalStopsThenReverses) {
    Ground();
    CarController* car = Bus();
    car->gasPedalUI->SetPressed(true);
    Seconds(4.0f);
    car->gasPedalUI->SetPressed(false);
    car->brakePedalUI->SetPressed(true);
    Seconds(0.5f);
    // Still rolling forwards: this is braking.
    EXPECT_GT(glm::dot(car->rigid->velocity(), car->transform().forward()), 0.5f);
    EXPECT_NEAR(car->brakeLevel(), 0.75f, 1e-4f);
    // Taken while the bus still rolls forwards, so it first goes beyond this point. Ending 5 m
    // behind it takes real reversing, not just a stop.
    float reached = Position(*car).z;
    Seconds(12.0f);
    EXPECT_LT(glm::dot(car->rigid->velocity(), car->transform().forward()), -1.0f);
    EXPECT_LT(Position(*car).z, reached - 5.0f);
    EXPECT_FLOAT_EQ(car->brakeLevel(), 0.0f);
    EXPECT_GT(car->speed, 3.0f);
    // The factor 3 turns the limit from metres per second into the unit of speed; 0.5 is left for
    // overshoot.
    EXPECT_LE(car->speed, 3.0f * car->reverseTopSpeed + 0.5f);
}

TEST_F(CarControllerTest, KeysDriveLikeTheControls) {
    Ground();
    CarController* car = Bus();
    // Without on-screen controls the keys act directly.
    car->gasPedalUI = nullptr;
    engine::InputFrame frame;
    // The key set is indexed by the enumerator's number, hence the cast.
    frame.keys.set(static_cast<size_t>(engine::Key::W));
    engine::Input::Publish(frame);
    Seconds(3.0f);
    EXPECT_GT(car->speed, 5.0f);
    engine::Input::Publish(engine::InputFrame{});
    // With them, a key presses the control, and letting go of the key releases it.
    frame = engine::InputFrame{};
    frame.keys.set(static_cast<size_t>(engine::Key::Space));
    engine::Input::Publish(frame);
    Seconds(0.5f);
    EXPECT_TRUE(car->handbrakeUI->pressed());
    EXPECT_GT(car->handbrakeUI->input(), 0.9f);
    // The test never releases the handbrake control itself, so the release seen below can only
    // come from the key going up.
    engine::Input::Publish(engine::InputFrame{});
    Seconds(0.1f);
    EXPECT_FALSE(car->handbrakeUI->pressed());
}

TEST_F(CarControllerTest, HeldBusStaysPutOnASlope) {
    constexpr float kSlope = 8.0f;
    glm::quat tilt = engine::Rotation::Euler(glm::vec3(-kSlope, 0.0f, 0.0f));
    struct Case {
        const char* name;
        bool held;
    };
    // The coasting bus is the counterpart: it starts in the same place without the hold and has to
    // roll away.
    for (const Case& test : {Case{"held", true}, Case{"coasting", false}}) {
        SCOPED_TRACE(test.name);
        engine::Engine::Shutdown();
        Ground(glm::vec3(0.0f), -kSlope);
        // Rotating the offset lifts the bus 0.62 m along the slope's normal instead of straight
        // up. With the same tilt on the bus itself, the wheels meet the ground evenly.
        CarController* car = Bus(tilt * glm::vec3(0.0f, 0.62f, 0.0f));
        car->transform().SetRotation(tilt);
        if (test.held) {
            car->DisableRigidBody();
        }
        Seconds(1.0f);
        // Measured after a second of settling, so the movement of the suspension does not count as
        // drift.
        glm::vec3 start = Position(*car);
        // Holding a bus that is already held must be harmless, since the call is repeated in each
        // frame.
        for (int frame = 0; frame < 600; ++frame) {
            if (test.held) {
                car->DisableRigidBody();  // as boarding does every frame
            }
            engine::Engine::Step(kFrame);
        }
        float drift = glm::length(Position(*car) - start);
        if (test.held) {
            EXPECT_LT(drift, 0.02f);
            EXPECT_FALSE(car->enabled());
            EXPECT_FLOAT_EQ(car->speed, 0.0f);
            EXPECT_LT(glm::length(car->rigid->angularVelocity()), 1e-3f);
        } else {
            EXPECT_GT(drift, 1.0f);  // the slope is real
        }
    }
}

TEST_F(CarControllerTest, PauseAndContinueRestoreTheMotion) {
    Ground();
    CarController* car = Bus();
    car->gasPedalUI->SetPressed(true);
    Seconds(5.0f);
    glm::vec3 moving = car->rigid->velocity();
    ASSERT_GT(glm::length(moving), 4.0f);
    // Wheel 2 is one of the driven pair. The assertion below makes sure there is a torque to
    // store, or the later comparisons would only match zeros.
    float torque = Vehicle(*car).wheels[2].motorTorque;
    ASSERT_GT(torque, 0.0f);

    car->Pause();
    EXPECT_EQ(car->storedVelocity, moving);
    // The stored torque is the mean over all four wheels: with 1000 on each driven wheel it is (0
    // + 0 + 1000 + 1000) / 4 = 500.
    EXPECT_FLOAT_EQ(car->storedMotorTorgue, torque / 2.0f);  // two of four wheels drive
    EXPECT_FALSE(car->enabled());
    EXPECT_EQ(car->rigid->velocity(), glm::vec3(0.0f));
    glm::vec3 paused = Position(*car);
    // The gas control is still pressed during the pause, so standing still shows that the input is
    // ignored.
    Seconds(2.0f);
    EXPECT_LT(glm::length(Position(*car) - paused), 0.02f);

    car->ContinueFromPause();
    EXPECT_TRUE(car->enabled());
    EXPECT_EQ(car->rigid->velocity(), moving);
    // Resuming writes the mean to all four wheels, including the two that had none. The sum is
    // unchanged: 4 x 500 equals 2 x 1000.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(Vehicle(*car).wheels[i].motorTorque, torque / 2.0f);
    }
    // The stored motion is used up by the resume.
    EXPECT_EQ(car->storedVelocity, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(car->storedMotorTorgue, 0.0f);
    Seconds(0.5f);
    EXPECT_GT(glm::length(car->rigid->velocity()), glm::length(moving));
}

// A pop-up pauses, then the pause button pauses again; the second request must not store the
// standing bus over the moving one. A resume with no pause before it leaves the bus alone.
TEST_F(CarControllerTest, OverlappingPauseRequestsKeepTheMotion) {
    Ground();
    CarController* car = Bus();
    car->gasPedalUI->SetPressed(true);
    Seconds(4.0f);
    car->gasPedalUI->SetPressed(false);
    const glm::vec3 moving = car->rigid->velocity();
    ASSERT_GT(glm::length(moving), 3.0f);

    car->Pause();
    car->Pause();
    EXPECT_EQ(car->storedVelocity, moving);
    car->ContinueFromPause();
    EXPECT_EQ(car->rigid->velocity(), moving);

    // Rolling on for a moment moves the velocity away from the stored one, so a second resume that
    // wrote the old value back would be noticed.
    Seconds(0.1f);
    const glm::vec3 rolling = car->rigid->velocity();
    car->ContinueFromPause();
    EXPECT_EQ(car->rigid->velocity(), rolling);
    EXPECT_TRUE(car->enabled());
}

TEST_F(CarControllerTest, DisabledControllerAppliesNoInput) {
    Ground();
    CarController* car = Bus();
    Seconds(0.5f);
    car->SetEnabled(false);
    car->gasPedalUI->SetPressed(true);
    Seconds(3.0f);
    EXPECT_LT(glm::length(car->rigid->velocity()), 0.05f);
    // This switches the controller on again as well. The gas is still pressed from before, so the
    // bus pulls away without a new press.
    car->EnableRigidBody();
    Seconds(3.0f);
    EXPECT_GT(car->speed, 5.0f);
}

TEST_F(CarControllerTest, WheelsDriveThroughATriggerVolume) {
    Ground();
    engine::GameObject* stop = engine::GameObject::Create("Stop");
    stop->transform().SetPosition(glm::vec3(0.0f, 1.0f, 40.0f));
    auto* zone = stop->AddComponent<engine::BoxCollider>();
    // The zone spans z from 36 to 44 and y from 0 to 2, right across the path. Wheels that took it
    // for ground would lift the bus.
    zone->size = glm::vec3(10.0f, 2.0f, 8.0f);
    zone->isTrigger = true;
    CarController* car = Bus();
    Seconds(1.0f);
    float ride = Position(*car).y;
    car->gasPedalUI->SetPressed(true);
    float highest = ride;
    // The time limit ends the loop for a bus that gets stuck, and the position check after it then
    // fails.
    while (Position(*car).z < 70.0f && engine::Time::time() < 40.0f) {
        engine::Engine::Step(kFrame);
        // The peak is kept for each frame because a lift inside the zone would be over again at z
        // = 70.
        highest = std::max(highest, Position(*car).y);
    }
    EXPECT_GE(Position(*car).z, 70.0f);
    EXPECT_LT(highest, ride + 0.05f);
}

TEST_F(CarControllerTest, ClimbsACurbWithoutTipping) {
    Ground();
    engine::GameObject* curb = engine::GameObject::Create("Curb");
    curb->transform().SetPosition(glm::vec3(0.0f, 0.075f, 130.0f));
    // Centred at y = 0.075 with a height of 0.15, the top lies at 0.15. Along z it runs from 30 to
    // 230, so the bus is still on it after z = 75.
    curb->AddComponent<engine::BoxCollider>()->size = glm::vec3(40.0f, 0.15f, 200.0f);
    CarController* car = Bus();
    Seconds(1.0f);
    float ride = Position(*car).y;
    car->gasPedalUI->SetPressed(true);
    float lowestUp = 1.0f;
    while (Position(*car).z < 75.0f && engine::Time::time() < 40.0f) {
        engine::Engine::Step(kFrame);
        lowestUp = std::min(lowestUp, UpDot(*car));
    }
    car->gasPedalUI->SetPressed(false);
    // Time to settle before the ride height is compared. The climb itself may tilt the bus a
    // little, but at the end it must be level again.
    Seconds(2.0f);
    EXPECT_GE(Position(*car).z, 75.0f);
    EXPECT_NEAR(Position(*car).y, ride + 0.15f, 0.05f);
    EXPECT_GT(lowestUp, 0.97f);
    EXPECT_GT(UpDot(*car), 0.999f);
}

TEST_F(CarControllerTest, ClonedBusDrivesOnItsOwn) {
    Ground();
    CarController* original = Bus();
    CarController* clone = engine::Instantiate(*original);
    clone->transform().SetPosition(glm::vec3(10.0f, 0.65f, 0.0f));
    // A control of its own, so that pressing it cannot drive the original.
    clone->gasPedalUI = Control("CloneGas");
    ASSERT_NE(clone->rigid.Get(), original->rigid.Get());
    EXPECT_EQ(clone->rigid.Get(), clone->GetComponent<Rigidbody>());
    Seconds(0.5f);

    clone->gasPedalUI->SetPressed(true);
    Seconds(4.0f);
    EXPECT_GT(clone->speed, 10.0f);
    EXPECT_LT(original->speed, 0.1f);
    EXPECT_NEAR(Position(*original).z, 0.0f, 0.05f);

    // The original leaving takes only its own vehicle with it.
    engine::Destroy(&original->gameObject());
    // A speed above 10 is more than 3.3 m/s, so another second must cover over 3 m if the clone's
    // wheels still work.
    float z = Position(*clone).z;
    Seconds(1.0f);
    EXPECT_GT(Position(*clone).z, z + 3.0f);
    EXPECT_GT(UpDot(*clone), 0.99f);
}

// The bus steers with what the player's settings choose: the keys whatever the choice (the
// arrows hidden or not), the on-screen wheel, the stick in proportion when chosen and as a key
// otherwise; the sensitivity shapes what the wheels do. Standing, full lock is maxSteerAngle.
TEST_F(CarControllerTest, SteersWithTheChosenControl) {
    struct Case {
        const char* name;
        SteeringControl control;
        int32_t sensitivity;
        float wheelTurn;  // degrees the on-screen wheel is held at
        float stick;
        std::initializer_list<engine::Key> keys;
        bool arrowsShown;
        float steering;  // once settled
    };
    // The wheel's share is its angle over maxTurn: 67.5 / 135 = 0.5. Sensitivity is no plain
    // factor, as that half turn gives 0.625 at 150 and 0.375 at 50. The stick's 0.55 giving 0.5
    // fits a dead zone of 0.1 with the rest stretched: 0.45 / 0.9.
    const Case cases[] = {
        {"keys", SteeringControl::Arrows, 100, 0.0f, 0.0f, {engine::Key::D}, true, 1.0f},
        {"keys with the wheel shown",
         SteeringControl::Wheel,
         100,
         0.0f,
         0.0f,
         {engine::Key::Left},
         false,
         -1.0f},
        {"wheel", SteeringControl::Wheel, 100, 67.5f, 0.0f, {}, false, 0.5f},
        {"wheel at 150 %", SteeringControl::Wheel, 150, 67.5f, 0.0f, {}, false, 0.625f},
        {"wheel at 50 %", SteeringControl::Wheel, 50, -67.5f, 0.0f, {}, false, -0.375f},
        {"stick", SteeringControl::Stick, 100, 0.0f, 0.55f, {}, true, 0.5f},
        {"stick in its dead zone", SteeringControl::Stick, 100, 0.0f, -0.08f, {}, true, 0.0f},
        {"stick as a key", SteeringControl::Arrows, 100, 0.0f, 0.55f, {}, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Shutdown();
        Ground();
        CarController* car = Bus();
        auto* wheel =
            engine::GameObject::Create("SteeringWheel")->AddComponent<engine::SpringDial>();
        wheel->maxTurn = 135.0f;
        car->steeringWheelUI = wheel;
        car->steeringControl = c.control;
        car->steeringSensitivity = c.sensitivity;
        car->leftArrowUI->gameObject().SetActive(c.arrowsShown);
        car->rightArrowUI->gameObject().SetActive(c.arrowsShown);
        wheel->gameObject().SetActive(!c.arrowsShown);
        if (c.wheelTurn != 0.0f) {
            wheel->Hold(c.wheelTurn);
        }
        engine::InputFrame frame;
        for (engine::Key key : c.keys) {
            frame.PressKey(key);
        }
        frame.SetAxis(engine::ControllerAxis::LeftX, c.stick);
        engine::Input::Publish(frame);
        Seconds(0.1f);
        // About 0.3 after 0.1 s is a rate of 3 per second, so full lock takes a third of a second
        // and the wait below is enough. The on-screen wheel and the chosen stick are left out of
        // this check.
        if (c.keys.size() > 0 || (c.control != SteeringControl::Stick && c.stick != 0.0f)) {
            EXPECT_NEAR(std::abs(car->steering()), 0.3f, 0.051f) << "held controls ease in";
        }
        Seconds(0.5f);
        EXPECT_NEAR(car->steering(), c.steering, 1e-4f);
        // The bus gets no gas here, so it stands and the full maxSteerAngle applies. Wheels that
        // are not steerable must stay straight.
        for (const engine::RaycastVehicle::Wheel& w : Vehicle(*car).wheels) {
            EXPECT_NEAR(w.steerAngle, w.steerable ? c.steering * car->maxSteerAngle : 0.0f, 0.05f);
        }
        // Let go, the steering comes back to the middle.
        engine::Input::Publish(engine::InputFrame{});
        wheel->Release();
        Seconds(0.5f);
        EXPECT_NEAR(car->steering(), 0.0f, 1e-4f);
    }
}

// A bus that stops (parked for boarding, paused) lets go of its steering at once.
TEST_F(CarControllerTest, ADisabledBusLetsGoOfItsSteering) {
    Ground();
    CarController* car = Bus();
    Keys({engine::Key::Right});
    Seconds(0.5f);
    ASSERT_EQ(car->steering(), 1.0f);
    car->DisableRigidBody();
    EXPECT_EQ(car->steering(), 0.0f);
    // The key has to go up before the bus is enabled, or it would steer again and hide a leftover
    // value.
    Keys({});
    car->EnableRigidBody();
    Seconds(0.1f);
    EXPECT_EQ(car->steering(), 0.0f);
}
