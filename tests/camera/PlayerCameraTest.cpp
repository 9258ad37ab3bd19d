/*
 * Checks how PlayerCamera follows a point on a moving bus: position, heading, roll and field of
 * view. A test typically picks a view with ChangeCameraViewPoint, which cuts to the point at once,
 * sets the bus's heading and velocity with Drive and runs steps with Frames. Height, yaw and roll
 * ease towards their targets, while distance and field of view are taken immediately, so checks
 * look at both the first frame and the settled state. Pausing, rigid placement, settling and a
 * missing body or point are covered too.
 */
#include "camera/PlayerCamera.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/object/Objects.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "level/PlayerVariables.h"

using namespace engine;

namespace {

// An easing rate of 2 per second closes 0.04 of the remaining gap each frame; after 300 frames
// about 0.000005 of it is left, which is why long runs may be compared with the final value.
constexpr float kStep = 0.02f;  // one physics step per frame

// Signed angle in (-180, 180], for comparing Euler angles read back in [0, 360).
float Signed(float degrees) {
    return Mathf::DeltaAngle(0.0f, degrees);
}

// A bus that coasts at whatever velocity the test gives it (no gravity, no drag), with a view
// point above its middle, and a camera following that point.
class PlayerCameraTest : public ::testing::Test {
protected:
    // Some tests call this again inside a loop, so it must work on a world already in use:
    // Shutdown drops the old objects and all five object pointers are assigned anew.
    void SetUp() override {
        Engine::Shutdown();
        bus = GameObject::Create("Bus");
        body = bus->AddComponent<Rigidbody>();
        body->useGravity = false;
        point = GameObject::Create("ViewPoint");
        point->transform().SetParent(&bus->transform(), false);
        point->transform().SetLocalPosition({0.0f, 2.0f, 0.0f});

        GameObject* cameraObject = GameObject::Create("Camera");
        view = cameraObject->AddComponent<Camera>();
        camera = cameraObject->AddComponent<PlayerCamera>();
        camera->playerRigid = body;
    }
    void TearDown() override { Engine::Shutdown(); }

    // The velocity is given again every frame: slow bodies would otherwise fall asleep.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (body != nullptr && body->velocity() != glm::vec3(0.0f)) {
                body->SetVelocity(body->velocity());
            }
            Engine::Step(kStep);
        }
    }

    // Damping rates and field of view limits stay at the struct's defaults; the expected numbers
    // in the tests count on 2 per second for height, 3 for yaw, and 50 to 70 degrees.
    PlayerVariables::CameraViewPoint ViewPoint() const {
        PlayerVariables::CameraViewPoint p;
        p.ToLookAtPoint = &point->transform();
        p.Distance = 10.0f;
        p.Height = 5.0f;
        p.HeightOffset = 0.75f;
        p.MaximumTilt = 15.0f;
        return p;
    }

    // The velocity is in world axes and isn't turned by yaw: a yaw of 90 with {-3, 0, 0} is a bus
    // facing +x and reversing.
    void Drive(float yaw, const glm::vec3& velocity) {
        bus->transform().SetEulerAngles({0.0f, yaw, 0.0f});
        body->SetVelocity(velocity);
    }

    Transform& Cam() const { return camera->transform(); }
    float CamYaw() const { return Cam().eulerAngles().y; }
    float CamRoll() const { return Signed(Cam().eulerAngles().z); }

    GameObject* bus = nullptr;
    Rigidbody* body = nullptr;
    GameObject* point = nullptr;
    Camera* view = nullptr;
    PlayerCamera* camera = nullptr;
};

TEST_F(PlayerCameraTest, ChangingTheViewPointCutsToItAndTakesItsSettings) {
    point->transform().SetLocalEulerAngles({0.0f, 40.0f, 0.0f});
    PlayerVariables::CameraViewPoint p;
    p.ToLookAtPoint = &point->transform();
    p.ForceAtLocation = true;
    p.Distance = 1.0f;
    p.Height = 2.0f;
    p.HeightOffset = 3.0f;
    p.HeightDamping = 4.0f;
    p.RotationDamping = 5.0f;
    p.MinimumFOV = 30.0f;
    p.MaximumFOV = 90.0f;
    p.MaximumTilt = 7.0f;
    camera->ChangeCameraViewPoint(p);

    EXPECT_EQ(camera->followAndLookAt.Get(), &point->transform());
    EXPECT_TRUE(camera->ForceAtLocation);
    EXPECT_EQ(Cam().position(), point->transform().position());  // a cut, before any frame
    EXPECT_LT(Rotation::Angle(Cam().rotation(), point->transform().rotation()), 0.01f);
    EXPECT_FLOAT_EQ(camera->distance, 1.0f);
    EXPECT_FLOAT_EQ(camera->height, 2.0f);
    EXPECT_FLOAT_EQ(camera->heightOffset, 3.0f);
    EXPECT_FLOAT_EQ(camera->heightDamping, 4.0f);
    EXPECT_FLOAT_EQ(camera->rotationDamping, 5.0f);
    EXPECT_FLOAT_EQ(camera->minimumFOV, 30.0f);
    EXPECT_FLOAT_EQ(camera->maximumFOV, 90.0f);
    EXPECT_FLOAT_EQ(camera->maximumTilt, 7.0f);

    // A missing view point changes nothing.
    camera->ChangeCameraViewPoint(nullptr);
    EXPECT_EQ(camera->followAndLookAt.Get(), &point->transform());
    EXPECT_FLOAT_EQ(camera->distance, 1.0f);
}

TEST_F(PlayerCameraTest, SwitchingViewsCutsAndThenTrailsAtTheNewDistance) {
    GameObject* cab = GameObject::Create("Cab");
    cab->transform().SetParent(&bus->transform(), false);
    cab->transform().SetLocalPosition({0.0f, 1.5f, 4.0f});

    camera->ChangeCameraViewPoint(ViewPoint());
    Frames(300);
    EXPECT_NEAR(Cam().position().z, -10.0f, 0.01f);
    EXPECT_NEAR(Cam().position().y, 7.0f, 0.01f);

    PlayerVariables::CameraViewPoint near = ViewPoint();
    near.ToLookAtPoint = &cab->transform();
    near.Distance = 3.0f;
    near.Height = 1.0f;
    camera->ChangeCameraViewPoint(near);
    EXPECT_EQ(Cam().position(), cab->transform().position());

    // The trail eases in from the cut: the height climbs towards 1.5 + 1 from 1.5.
    Frames(1);
    EXPECT_NEAR(Cam().position().y, 1.5f + 1.0f * 2.0f * kStep, 1e-4f);
    // Distance isn't eased: the camera is already the full 3 units behind the cab after one frame.
    EXPECT_NEAR(Cam().position().z, 4.0f - 3.0f, 1e-4f);
    Frames(300);
    EXPECT_NEAR(Cam().position().y, 2.5f, 0.01f);
}

TEST_F(PlayerCameraTest, TrailsBehindAndLooksAboveThePoint) {
    camera->ChangeCameraViewPoint(ViewPoint());
    Drive(90.0f, {0.0f, 0.0f, 0.0f});  // facing +x
    Frames(400);
    glm::vec3 p = point->transform().position();
    EXPECT_NEAR(Cam().position().x, p.x - 10.0f, 0.01f);
    EXPECT_NEAR(Cam().position().z, p.z, 0.01f);
    EXPECT_NEAR(Cam().position().y, p.y + 5.0f, 0.01f);
    glm::vec3 aim = glm::normalize(p + glm::vec3(0, 0.75f, 0) - Cam().position());
    // The aim runs from (-10, 7, 0) to (0, 2.75, 0); a dot product above 0.9999 allows less than
    // one degree of error.
    EXPECT_GT(glm::dot(Cam().forward(), aim), 0.9999f);
}

TEST_F(PlayerCameraTest, ReversingFastSwingsToTheFrontAndSlowReversingDoesNot) {
    struct Case {
        // -0.66 x 3 = -1.98 stays behind, while -0.7 x 3 = -2.1 crosses the threshold.
        float forwardSpeed;
        bool swings;
    };
    // Speed x 3 must drop below -2 before the camera turns round.
    for (Case c : {Case{-0.5f, false}, Case{-0.66f, false}, Case{-0.7f, true}, Case{-4.0f, true},
                   Case{2.0f, false}}) {
        SCOPED_TRACE(c.forwardSpeed);
        SetUp();
        camera->ChangeCameraViewPoint(ViewPoint());
        Drive(0.0f, {0.0f, 0.0f, c.forwardSpeed});
        Frames(200);
        // Taken relative to the point because the bus moves on: at -4 it covers 16 units in these
        // 200 frames.
        float relativeZ = Cam().position().z - point->transform().position().z;
        EXPECT_NEAR(relativeZ, c.swings ? 10.0f : -10.0f, 0.05f);
        EXPECT_NEAR(Signed(CamYaw()), c.swings ? 180.0f : 0.0f, 0.5f);
    }
}

TEST_F(PlayerCameraTest, ReversingIsMeasuredInTheBussOwnFrame) {
    // Facing +x and moving along -x: reversing, though the world z speed is zero.
    camera->ChangeCameraViewPoint(ViewPoint());
    Drive(90.0f, {-3.0f, 0.0f, 0.0f});
    Frames(300);
    // The heading of 90 plus a half turn is 270, read as -90; the camera then stands on the +x
    // side, ahead of the bus.
    EXPECT_NEAR(Signed(CamYaw()), -90.0f, 0.5f);
    EXPECT_GT(Cam().position().x, point->transform().position().x);
}

TEST_F(PlayerCameraTest, TheSwingTakesTheShorterArc) {
    camera->ChangeCameraViewPoint(ViewPoint());  // camera yaw 0
    // The bus now points at 150, reversing: the wanted yaw 330 lies 30 degrees the other way.
    Drive(150.0f, {0.0f, 0.0f, 0.0f});
    body->SetVelocity(bus->transform().forward() * -3.0f);
    Frames(1);
    // One frame gives -1.8 degrees; easing along the long way round to 330 would give +19.8.
    EXPECT_NEAR(Signed(CamYaw()), -30.0f * 3.0f * kStep, 1e-3f);
    Frames(300);
    EXPECT_NEAR(Signed(CamYaw()), -30.0f, 0.5f);
}

TEST_F(PlayerCameraTest, FieldOfViewWidensWithSpeed) {
    struct Case {
        float speed;
        float fov;
    };
    camera->ChangeCameraViewPoint(ViewPoint());
    // The angle grows by 0.4 per unit of speed from 50: 10 gives 54 and 25 gives 60, and from 50
    // on it stays at 70.
    for (Case c : {Case{0.0f, 50.0f}, Case{10.0f, 54.0f}, Case{25.0f, 60.0f}, Case{50.0f, 70.0f},
                   Case{120.0f, 70.0f}}) {
        SCOPED_TRACE(c.speed);
        // Sideways or backwards, only the speed counts.
        body->SetVelocity(glm::normalize(glm::vec3(1.0f, 0.0f, -1.0f)) * c.speed);
        Frames(1);
        EXPECT_NEAR(view->fieldOfView, c.fov, 1e-3f);
    }
}

TEST_F(PlayerCameraTest, ACameraAddedLaterIsFoundBeforeTheFieldOfViewIsSet) {
    GameObject* other = GameObject::Create("Late");
    auto* late = other->AddComponent<PlayerCamera>();
    late->playerRigid = body;
    late->ChangeCameraViewPoint(ViewPoint());
    body->SetVelocity({0.0f, 0.0f, 25.0f});
    Frames(1);
    Camera* added = other->AddComponent<Camera>();
    Frames(1);
    EXPECT_NEAR(added->fieldOfView, 60.0f, 1e-3f);
}

TEST_F(PlayerCameraTest, RollsWithTheSidewaysSpeedOfThePoint) {
    struct Case {
        float yaw;
        glm::vec3 velocity;
        // Twice the speed to the bus's right, held within 15 either way: 3 gives 6, while 20 would
        // give 40 and becomes 15. Facing +x, right is -z, hence 6 for the second case.
        float roll;
    };
    for (Case c :
         {Case{0.0f, {3.0f, 0.0f, 0.0f}, 6.0f}, Case{90.0f, {0.0f, 0.0f, -3.0f}, 6.0f},
          Case{0.0f, {-2.0f, 0.0f, 5.0f}, -4.0f}, Case{0.0f, {20.0f, 0.0f, 0.0f}, 15.0f},
          Case{0.0f, {-20.0f, 0.0f, 0.0f}, -15.0f}, Case{0.0f, {0.0f, 0.0f, 9.0f}, 0.0f}}) {
        SCOPED_TRACE(c.roll);
        // A fresh camera has no roll yet, which the first-frame check needs: a target of 6 gives
        // 0.24.
        SetUp();
        camera->ChangeCameraViewPoint(ViewPoint());
        Drive(c.yaw, c.velocity);
        Frames(1);
        // Eased at 2 per second towards the target.
        EXPECT_NEAR(CamRoll(), c.roll * 2.0f * kStep, 1e-3f);
        Frames(400);
        EXPECT_NEAR(CamRoll(), c.roll, 0.01f);
    }
}

TEST_F(PlayerCameraTest, ASmallerTiltLimitClampsTheRollAtOnce) {
    camera->ChangeCameraViewPoint(ViewPoint());
    Drive(0.0f, {20.0f, 0.0f, 0.0f});
    Frames(400);
    ASSERT_NEAR(CamRoll(), 15.0f, 0.01f);
    PlayerVariables::CameraViewPoint tight = ViewPoint();
    tight.MaximumTilt = 5.0f;
    camera->ChangeCameraViewPoint(tight);
    Frames(1);
    // The eased roll survives the cut and is clamped to the new limit; easing alone would give
    // 14.6, and starting from level 0.2.
    EXPECT_NEAR(CamRoll(), 5.0f, 1e-3f);
}

TEST_F(PlayerCameraTest, PauseFreezesEverythingAndResumingEasesOnFromThere) {
    camera->ChangeCameraViewPoint(ViewPoint());
    Drive(0.0f, {4.0f, 0.0f, -3.0f});  // reversing and drifting: yaw, roll and height all ease
    // Ten frames leave about two thirds of the height gap open, so the pause falls in mid-motion.
    Frames(10);
    camera->SetPause(true);
    glm::vec3 position = Cam().position();
    glm::quat rotation = Cam().rotation();
    float fov = view->fieldOfView;
    float yaw = CamYaw();
    float roll = CamRoll();

    // The new speed would push the roll to its limit and the field of view to 70, so following on
    // during the pause would show.
    body->SetVelocity({10.0f, 0.0f, -60.0f});
    Frames(50);
    EXPECT_EQ(Cam().position(), position);
    EXPECT_EQ(Cam().rotation(), rotation);
    EXPECT_EQ(view->fieldOfView, fov);

    camera->SetPause(false);
    Frames(1);
    glm::vec3 v = body->velocity();
    float wantedRoll = Mathf::Clamp(v.x * 2.0f, -15.0f, 15.0f);
    // Resuming goes on from the values at the pause by a single frame's share; the 50 paused
    // frames aren't made up.
    EXPECT_NEAR(CamRoll(), Mathf::Lerp(roll, wantedRoll, 2.0f * kStep), 1e-3f);
    EXPECT_NEAR(Signed(CamYaw()), Signed(Mathf::LerpAngle(yaw, 180.0f, 3.0f * kStep)), 1e-3f);
    float wantedHeight = point->transform().position().y + 5.0f;
    EXPECT_NEAR(Cam().position().y, Mathf::Lerp(position.y, wantedHeight, 2.0f * kStep), 1e-4f);
    EXPECT_NEAR(view->fieldOfView, 70.0f, 1e-3f);
}

TEST_F(PlayerCameraTest, ForceAtLocationSitsRigidlyOffsetAlongWorldAxes) {
    point->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    PlayerVariables::CameraViewPoint cab = ViewPoint();
    cab.ForceAtLocation = true;
    cab.Distance = 0.5f;
    cab.Height = 0.25f;
    camera->ChangeCameraViewPoint(cab);
    Drive(30.0f, {0.0f, 0.0f, 0.0f});
    body->SetVelocity(bus->transform().forward() * -5.0f);  // reversing does not swing it
    Frames(7);
    // The point faces 30 + 90 = 120 degrees, so an offset turned with it would be about (0.43,
    // 0.25, -0.25) instead.
    glm::vec3 expected = point->transform().position() + glm::vec3(0.0f, 0.25f, 0.5f);
    EXPECT_NEAR(glm::distance(Cam().position(), expected), 0.0f, 1e-4f);
    EXPECT_LT(Rotation::Angle(Cam().rotation(), point->transform().rotation()), 0.01f);
}

TEST_F(PlayerCameraTest, WithoutARigidBodyItLogsEachFrameAndStaysPut) {
    camera->playerRigid = nullptr;
    camera->ChangeCameraViewPoint(ViewPoint());
    glm::vec3 position = Cam().position();
    LogCapture log;
    Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Info), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "No rigidbody assigned"));
    EXPECT_EQ(Cam().position(), position);
}

TEST_F(PlayerCameraTest, WithoutAPointItDoesNothing) {
    Cam().SetPosition({1.0f, 2.0f, 3.0f});
    body->SetVelocity({0.0f, 0.0f, 30.0f});
    LogCapture log;
    Frames(3);
    EXPECT_EQ(Cam().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    // Speed 30 would give 62 if the field of view were followed; 60 is the camera's starting
    // value.
    EXPECT_FLOAT_EQ(view->fieldOfView, 60.0f);
    EXPECT_EQ(log.Count(LogLevel::Info), 0u);
}

}  // namespace

// A level that starts under a pop-up is paused before the first follow step; settling shows the
// bus from its view at once instead of from the bare point.
TEST_F(PlayerCameraTest, SettlingPlacesTheCameraWhereFollowingLeadsEvenWhilePaused) {
    Drive(90.0f, {0.0f, 0.0f, 0.0f});
    camera->ChangeCameraViewPoint(ViewPoint());
    // The pause comes before Settle on purpose: Settle places the camera without easing and in
    // spite of the pause, whereas a frame would move nothing.
    camera->SetPause(true);
    camera->Settle();
    const glm::vec3 target = point->transform().position();
    EXPECT_NEAR(glm::distance(Cam().position(), target + glm::vec3(-10.0f, 5.0f, 0.0f)), 0.0f,
                1e-3f);
    EXPECT_NEAR(Signed(CamYaw()), 90.0f, 1e-2f);
    // The parked bus has no speed, so the view narrows from 60 to the minimum; Frames has not run
    // yet, so Settle alone sets it.
    EXPECT_EQ(view->fieldOfView, 50.0f);
    Frames(5);
    EXPECT_NEAR(glm::distance(Cam().position(), target + glm::vec3(-10.0f, 5.0f, 0.0f)), 0.0f,
                1e-3f)
        << "still paused";
}
