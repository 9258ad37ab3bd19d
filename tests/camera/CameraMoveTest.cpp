/*
 * Checks that held camera directions move a free camera at a steady rate along the world axes and
 * stop when cancelled, and that on-screen controls, keys and traffic buttons reach the right
 * state. The fixture builds a fresh world for a test: CameraMoveButtons reads six HoldButtons or
 * the published input frame and sets direction flags on CameraMove, which moves the camera during
 * Engine::Step. Some tests call CameraMove directly, others go through the binding. Direction
 * values index the controls, the binding's buttons and the flags alike, so those orders must
 * agree.
 */
#include "camera/CameraMove.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "camera/CameraMoveButtons.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputFrame.h"
#include "engine/object/Objects.h"
#include "engine/ui/HoldButton.h"
#include "traffic/TrafficManager.h"

using engine::Key;
using Direction = CameraMoveButtons::Direction;

namespace {

constexpr float kStep = 0.1f;

// A free camera at the origin, its traffic manager, and six held controls bound to it.
class CameraMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Engine and input state is static and outlives a test object, so both are cleared before
        // building as well as after; otherwise a key or object from an earlier test could leak in.
        engine::Engine::Shutdown();
        engine::Input::Reset();
        engine::GameObject* object = engine::GameObject::Create("Camera");
        binding = object->AddComponent<CameraMoveButtons>();
        camera = object->AddComponent<CameraMove>();
        camera->theCamera = &object->transform();
        traffic = engine::GameObject::Create("Traffic")->AddComponent<Traffic::TrafficManager>();
        camera->theTrafficManager = traffic;
        binding->theCameraMove = camera;
        for (int d = 0; d < Direction::kDirections; ++d) {
            controls[d] = engine::GameObject::Create("Control")->AddComponent<engine::HoldButton>();
            binding->buttons[static_cast<size_t>(d)] = controls[d];
        }
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        engine::Input::Reset();
    }

    glm::vec3 Position() const { return camera->theCamera->position(); }
    bool Flag(Direction d) const {
        // Listed in the numeric order of Direction, because d is used directly as the index;
        // reordering either side makes the checks read the wrong flag.
        const bool flags[] = {camera->up,    camera->down,    camera->left,
                              camera->right, camera->forward, camera->back};
        return flags[d];
    }

    CameraMoveButtons* binding = nullptr;
    CameraMove* camera = nullptr;
    Traffic::TrafficManager* traffic = nullptr;
    engine::HoldButton* controls[Direction::kDirections] = {};
};

struct Case {
    Direction direction;
    glm::vec3 moved;  // after one step at the default speed
    Key key;
};

// The press (held) or the cancel (released) of one direction, as its button calls them.
void Hold(CameraMove& camera, Direction direction, bool held) {
    switch (direction) {
        case Direction::Up:
            held ? camera.CameraUp() : camera.CameraUpCancel();
            break;
        case Direction::Down:
            held ? camera.CameraDown() : camera.CameraDownCancel();
            break;
        case Direction::Left:
            held ? camera.CameraLeft() : camera.CameraLeftCancel();
            break;
        case Direction::Right:
            held ? camera.CameraRight() : camera.CameraRightCancel();
            break;
        case Direction::Forward:
            held ? camera.CameraForward() : camera.CameraForwardCancel();
            break;
        case Direction::Back:
            held ? camera.CameraBack() : camera.CameraBackCancel();
            break;
        default:
            break;
    }
}

// Up and down go at half the rate of the four directions across.
const Case kCases[] = {
    {Direction::Up, {0, 3.75f, 0}, Key::E},     {Direction::Down, {0, -3.75f, 0}, Key::Q},
    {Direction::Left, {-7.5f, 0, 0}, Key::A},   {Direction::Right, {7.5f, 0, 0}, Key::Right},
    {Direction::Forward, {0, 0, 7.5f}, Key::W}, {Direction::Back, {0, 0, -7.5f}, Key::Down},
};

// The direction only labels a failure; a caller without a single direction passes -1.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, int direction) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << direction;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << direction;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << direction;
}

}  // namespace

TEST_F(CameraMoveTest, EachHeldDirectionMovesAlongItsWorldAxisUntilCancelled) {
    // Turned away from the world axes, so a move along the camera's own axes would show.
    camera->theCamera->SetEulerAngles({30.0f, 60.0f, 0.0f});
    glm::vec3 start = Position();
    for (const Case& c : kCases) {
        Hold(*camera, c.direction, true);
        engine::Engine::Step(kStep);
        ExpectNear(Position() - start, c.moved, c.direction);
        Hold(*camera, c.direction, false);
        // Measuring afresh keeps the cases independent: after Up the camera stays at y 3.75, and
        // Down brings it back to 0, which is -3.75 from here but 0 from the origin.
        start = Position();
        engine::Engine::Step(kStep);
        ExpectNear(Position(), start, c.direction);
    }
}

TEST_F(CameraMoveTest, OppositeDirectionsHeldTogetherCancel) {
    camera->CameraLeft();
    camera->CameraRight();
    camera->CameraUp();
    camera->CameraDown();
    engine::Engine::Step(kStep);
    ExpectNear(Position(), glm::vec3(0.0f), -1);
}

TEST_F(CameraMoveTest, ControlsAndKeysPressAndReleaseTheirOwnDirection) {
    for (const Case& c : kCases) {
        for (bool byKey : {false, true}) {
            binding->keys = byKey;
            engine::InputFrame frame;
            if (byKey) {
                frame.PressKey(c.key);
            } else {
                controls[c.direction]->SetPressed(true);
            }
            engine::Input::Publish(frame);
            engine::Engine::Step(kStep);
            // All six flags are compared, so a control or key wired to a second direction as well
            // fails here, not only one that does nothing.
            for (const Case& other : kCases) {
                EXPECT_EQ(Flag(other.direction), other.direction == c.direction)
                    << c.direction << (byKey ? " by key" : " by control");
            }
            // Both sources are released whichever was used; a leftover press would show up as an
            // extra flag in the next pass.
            controls[c.direction]->SetPressed(false);
            engine::Input::Publish(engine::InputFrame{});
            engine::Engine::Step(kStep);
            EXPECT_FALSE(Flag(c.direction)) << c.direction;
        }
    }
}

// Relies on the binding's keys setting being off by default; nothing here switches it.
TEST_F(CameraMoveTest, KeysAreIgnoredUnlessTheBindingTakesThem) {
    engine::InputFrame frame;
    frame.PressKey(Key::W);
    engine::Input::Publish(frame);
    engine::Engine::Step(kStep);
    EXPECT_FALSE(camera->forward);
}

TEST_F(CameraMoveTest, TrafficButtonsRaiseTheGroupsAndSwitchTheManager) {
    camera->AddCar();
    camera->AddPedestrian();
    camera->AddPedestrian();
    // One call raises both ends of a range by one: a car minimum of 10 becomes 11, and two
    // pedestrian calls give 12.
    EXPECT_EQ(traffic->carTraffic.MinAmount, 11);
    EXPECT_EQ(traffic->carTraffic.MaxAmount, 21);
    EXPECT_EQ(traffic->pedestrianTraffic.MinAmount, 12);
    EXPECT_EQ(traffic->pedestrianTraffic.MaxAmount, 22);

    camera->ToggleActive();
    EXPECT_FALSE(traffic->enabled());
    camera->ToggleActive();
    EXPECT_TRUE(traffic->enabled());
}

TEST_F(CameraMoveTest, WithoutManagerOrCameraNothingHappens) {
    camera->theTrafficManager = nullptr;
    camera->AddCar();
    camera->ToggleActive();
    // The fixture's own pointer still reaches the manager that the camera has lost, so its
    // unchanged state can be read.
    EXPECT_EQ(traffic->carTraffic.MinAmount, 10);
    EXPECT_TRUE(traffic->enabled());
    // Position() reads through theCamera, so it can't be called from here on; the step merely has
    // to finish.
    camera->theCamera = nullptr;
    camera->CameraForward();
    engine::Engine::Step(kStep);  // must not reach for the missing camera
}
