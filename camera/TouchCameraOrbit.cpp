#include "camera/TouchCameraOrbit.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"

using engine::Input;
using engine::Mathf;

namespace {

constexpr int kLeftMouseButton = 0;

// Pitch limits, degrees: the garage lets the player look from lower and less steeply down.
constexpr float kGarageLowestPitch = 10.0f;
constexpr float kGarageHighestPitch = 80.0f;
constexpr float kLowestPitch = 20.0f;
constexpr float kHighestPitch = 88.0f;

}  // namespace

std::optional<engine::Touch> TouchCameraOrbit::SingleFinger() {
    const glm::vec2 mouse = Input::mousePosition();
    const bool held = Input::GetMouseButton(kLeftMouseButton);
    const glm::vec2 movement = mouse - previousMousePosition;
    const bool wasHeld = mouseWasHeld;
    previousMousePosition = mouse;
    mouseWasHeld = held;

    if (Input::touchCount() == 1) {
        return Input::GetTouch(0);
    }
    if (Input::touchCount() > 1) {
        return std::nullopt;
    }
    // Desktops have no touch screen: there the held left button is the finger. Only as much of a
    // touch as the drag reads; it begins on the press, so moving the mouse before pressing does
    // not turn the rig.
    if (!held) {
        return std::nullopt;
    }
    engine::Touch finger;
    finger.position = mouse;
    finger.deltaPosition = wasHeld ? movement : glm::vec2(0.0f);
    if (!wasHeld) {
        finger.phase = engine::TouchPhase::Began;
    } else if (movement != glm::vec2(0.0f)) {
        finger.phase = engine::TouchPhase::Moved;
    } else {
        finger.phase = engine::TouchPhase::Stationary;
    }
    return finger;
}

bool TouchCameraOrbit::Allowed(glm::vec2 position) const {
    const int width = Input::screenWidth();
    const int height = Input::screenHeight();
    const float x = position.x;
    const float y = position.y;
    if (InCustomizeMenu) {
        const int quarter = width / 4;
        const bool bottomLeft = x < static_cast<float>(quarter) && y < height / 2.5f;
        const bool bottomRight = x > quarter * 2.8f && y < height / 3.5f;
        return !bottomLeft && !bottomRight;
    }
    const float side = width / 3.5f;
    return x > side && x < width - side && y > static_cast<float>(height / 3) &&
           y < static_cast<float>(height - height / 4);
}

void TouchCameraOrbit::Drag(glm::vec2 movement) {
    const auto most = static_cast<float>(MaxSMoveSpeed);
    delta = glm::vec3(Mathf::Clamp(movement.x, -most, most), Mathf::Clamp(movement.y, -most, most),
                      0.0f);
    engine::Transform& rig = transform();
    h = horozontalSpeed * delta.x;
    // The tilt of the previous drag goes in before this one's is taken, so it lags by one drag.
    rig.Rotate(glm::vec3(1.0f, 0.0f, 0.0f), -v, engine::Space::Self);
    v = verticalSpeed * delta.y;
    rig.Rotate(glm::vec3(0.0f, 1.0f, 0.0f), h, engine::Space::World);
}

void TouchCameraOrbit::LimitPitch() {
    const float lowest = InCustomizeMenu ? kGarageLowestPitch : kLowestPitch;
    const float highest = InCustomizeMenu ? kGarageHighestPitch : kHighestPitch;
    engine::Transform& rig = transform();
    // Pitch reads in [0, 360), so a rig tilted up past level reads near 360 and goes to the
    // highest pitch.
    glm::vec3 angles = rig.eulerAngles();
    if (angles.x < lowest) {
        rig.SetEulerAngles({lowest, angles.y, 0.0f});
    }
    angles = rig.eulerAngles();
    if (angles.x > highest) {
        rig.SetEulerAngles({highest, angles.y, 0.0f});
    }
}

void TouchCameraOrbit::Update() {
    const std::optional<engine::Touch> finger = SingleFinger();
    if (finger && finger->phase == engine::TouchPhase::Moved && Allowed(finger->position)) {
        Drag(finger->deltaPosition);
    }
    LimitPitch();
}
