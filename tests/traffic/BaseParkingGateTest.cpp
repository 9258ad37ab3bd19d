/*
 * Drives a parking gate frame by frame and checks where its boom stands, how much swing time is
 * left and when it reports being open. A test sets the gate's authored fields first, calls Begin,
 * then gives orders and steps the engine. OffBy measures in degrees how far the boom is from a
 * fraction of the swing, 0 being closed and 1 opened, while openings collects the gates announced
 * as open. Loops over several cases call SetUp after each one, so that no swing or announcement
 * leaks into the next.
 */
#include "traffic/BaseParkingGate.h"

#include <gtest/gtest.h>

#include <vector>

#include "GateFixture.h"

using Traffic::BaseParkingGate;

namespace {

using BaseParkingGateTest = GateTest<BaseParkingGate>;
constexpr float kTolerance = 0.05f;  // degrees

TEST_F(BaseParkingGateTest, SwingsLinearlyFromClosedToOpenedOverTheSwingTime) {
    Begin();
    EXPECT_LT(OffBy(0.0f), kTolerance) << "authored closed, it starts in the closed pose";
    gate->Open();
    // Five frames make 1.25 s of the 1.5 s swing. currentlyOpened is already true during them: it
    // tells the direction ordered, not that the boom has arrived.
    for (int frame = 1; frame <= 5; ++frame) {
        engine::Engine::Step(0.25f);
        EXPECT_LT(OffBy(frame * 0.25f / 1.5f), kTolerance) << "after " << frame * 0.25f << " s";
        EXPECT_TRUE(gate->currentlyOpened);
    }
    EXPECT_TRUE(openings.gates.empty()) << "still swinging";
    // The sixth frame lands exactly on 1.5 s, and only then is the gate announced.
    engine::Engine::Step(0.25f);
    EXPECT_LT(OffBy(1.0f), kTolerance);
    EXPECT_EQ(openings.gates, std::vector<BaseParkingGate*>{gate});
}

TEST_F(BaseParkingGateTest, AReversalContinuesFromThePoseReachedAndTakesTheTimeAlreadyRun) {
    struct Case {
        bool opening;              // the swing that is turned round
        int framesBeforeReversal;  // of 0.1 s
    };
    // 14 frames are 1.4 s, just short of the full swing, so each case is turned round while still
    // moving.
    const Case cases[] = {{true, 1}, {true, 5}, {true, 14}, {false, 3}, {false, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.opening ? "opening" : "closing") << " for "
                                          << c.framesBeforeReversal << " frames");
        gate->currentlyOpened = !c.opening;
        gate->timeInSecondsToRotate = 1.5f;
        Begin();
        // A gate authored open announces itself in Begin; clearing keeps that out of the count
        // below.
        openings.gates.clear();
        c.opening ? gate->Open() : gate->Close();
        Frames(c.framesBeforeReversal, 0.1f);
        const float ran = c.framesBeforeReversal * 0.1f;
        // Five frames of opening reach 0.5 / 1.5, a third of the way; ten frames of closing leave
        // the boom at the same third. The way back then takes the 0.5 s or 1 s already run, not
        // 1.5 s.
        const float reached = c.opening ? ran / 1.5f : 1.0f - ran / 1.5f;
        ASSERT_LT(OffBy(reached), kTolerance);

        c.opening ? gate->Close() : gate->Open();
        EXPECT_NEAR(gate->timeInSecondsToRotate, ran, 1e-4f);
        // A sliver of time later the boom has moved a sliver from where it was: no jump.
        engine::Engine::Step(0.001f);
        EXPECT_LT(OffBy(reached), 0.1f);
        // With the 0.001 s above, these frames stop 0.099 s short of the end. The next full frame
        // overshoots by 0.001 s, which keeps rounding from deciding the result.
        Frames(c.framesBeforeReversal - 1, 0.1f);
        EXPECT_GT(gate->timeInSecondsToRotate, 0.0f) << "not back yet";
        engine::Engine::Step(0.1f);
        EXPECT_LT(OffBy(c.opening ? 0.0f : 1.0f), kTolerance) << "back at its start";
        EXPECT_EQ(openings.gates.size(), c.opening ? 0u : 1u);
        SetUp();
    }
}

TEST_F(BaseParkingGateTest, OpeningAnOpenGateDropsTheBoomAndSwingsTheWholeWay) {
    gate->currentlyOpened = true;
    Begin();
    // This is no reversal, so the swing starts from the closed pose with the full time: after 0.01
    // s, 1.49 s remain.
    gate->Open();
    engine::Engine::Step(0.01f);
    EXPECT_LT(OffBy(0.01f / 1.5f), kTolerance);
    EXPECT_NEAR(gate->timeInSecondsToRotate, 1.49f, 1e-4f);
}

TEST_F(BaseParkingGateTest, AnOpenGateClosesByItselfOnceTheCountdownRunsOut) {
    // 2 s in steps of 0.5 or 0.25 lands exactly on 0, which must close the gate too.
    for (float dt : {0.5f, 0.3f, 0.25f}) {
        SCOPED_TRACE(::testing::Message() << "frames of " << dt << " s");
        gate->currentlyOpened = true;
        Begin();
        gate->CloseAfterSeconds(2.0f);
        // Rounds up to whole frames: 4 for 0.5 s, 7 for 0.3 s and 8 for 0.25 s. Subtracting 1e-3
        // keeps exact divisions from gaining a frame.
        const int framesToClose = static_cast<int>(2.0f / dt - 1e-3f) + 1;
        Frames(framesToClose - 1, dt);
        EXPECT_TRUE(gate->currentlyOpened);
        EXPECT_LT(OffBy(1.0f), kTolerance);
        engine::Engine::Step(dt);
        EXPECT_FALSE(gate->currentlyOpened);
        // The frame that ends the countdown only starts the swing; the boom moves from the next
        // frame on.
        EXPECT_NEAR(gate->timeInSecondsToRotate, 1.5f, 1e-4f) << "a whole swing from rest";
        Frames(static_cast<int>(1.5f / dt) + 1, dt);
        EXPECT_LT(OffBy(0.0f), kTolerance);
        SetUp();
    }
}

TEST_F(BaseParkingGateTest, ACancelledCloseLeavesTheGateOpen) {
    gate->currentlyOpened = true;
    Begin();
    gate->CloseAfterSeconds(1.0f);
    Frames(30, 1.0f / 60.0f);
    gate->CancelClose();
    // The cancelled countdown rests below zero, and the 5 s that follow must not take that for one
    // that has run out.
    EXPECT_EQ(gate->timeInSecondsToStayOpen, -5.0f);
    Frames(300, 1.0f / 60.0f);
    EXPECT_TRUE(gate->currentlyOpened);
    EXPECT_LT(OffBy(1.0f), kTolerance);
}

TEST_F(BaseParkingGateTest, AnnouncesEachRestOpenAndNothingElse) {
    Begin();
    EXPECT_TRUE(openings.gates.empty()) << "authored closed: nothing at start";
    gate->Open();
    Frames(10, 0.2f);
    EXPECT_EQ(openings.gates.size(), 1u) << "came to rest open, once, however long it stays";
    EXPECT_EQ(openings.gates.back(), gate);
    gate->Close();
    Frames(10, 0.2f);
    EXPECT_EQ(openings.gates.size(), 1u) << "closing is not announced";
    gate->Open();
    // 0.4 s of 1.5 s: the boom turns back before it is open, so nothing is announced.
    Frames(2, 0.2f);
    gate->Close();
    Frames(10, 0.2f);
    EXPECT_EQ(openings.gates.size(), 1u) << "turned round before it was open";
    gate->Open();
    Frames(3, 0.2f);
    gate->Close();
    Frames(1, 0.2f);
    gate->Open();  // turned round again, half-way down
    Frames(10, 0.2f);
    // The swing turned round twice reaches the open pose once, adding one announcement to the
    // first.
    EXPECT_EQ(openings.gates.size(), 2u);
}

TEST_F(BaseParkingGateTest, AGateAuthoredOpenStartsOpenAndAnnouncesIt) {
    gate->currentlyOpened = true;
    Begin();
    EXPECT_LT(OffBy(1.0f), kTolerance);
    EXPECT_EQ(openings.gates, std::vector<BaseParkingGate*>{gate});
    // After Begin the full swing time stands in baseTimer and the waiting time in
    // baseTimerStayOpen, while the running countdown is at 0. That 0 must not close the gate,
    // unlike a countdown that reaches 0.
    EXPECT_EQ(gate->baseTimer, 1.5f);
    EXPECT_EQ(gate->baseTimerStayOpen, 2.0f);
    EXPECT_EQ(gate->timeInSecondsToStayOpen, 0.0f) << "no automatic close until asked";
    Frames(300, 1.0f / 60.0f);
    EXPECT_TRUE(gate->currentlyOpened);
}

TEST_F(BaseParkingGateTest, OpeningImmediatelyComesToRestAtOnceEvenInMidSwing) {
    Begin();
    gate->Open();
    Frames(3, 0.2f);
    gate->Close();
    Frames(1, 0.2f);
    // Called while the boom is on its way down; pose and announcement are checked before another
    // frame runs.
    gate->OpenImmediately();
    EXPECT_LT(OffBy(1.0f), kTolerance);
    EXPECT_EQ(openings.gates.size(), 1u);
    // 4 s is longer than any swing, so a leftover closing would have moved the boom by now.
    Frames(20, 0.2f);
    EXPECT_LT(OffBy(1.0f), kTolerance) << "the interrupted swing does not go on";
    EXPECT_EQ(openings.gates.size(), 1u);
}

}  // namespace
