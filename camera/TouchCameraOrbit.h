#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/input/Touch.h"
#include "engine/object/Component.h"

// Turns the rig it sits on with one-finger drags: sideways drags turn it about the world's up
// axis, upward and downward drags tilt it, and its pitch is held between limits. In the garage
// the bottom corners, where the menu's buttons are, do not turn it; elsewhere only a central
// window does.
class TouchCameraOrbit : public engine::ComponentBase<TouchCameraOrbit> {
public:
    float h = 0.0f;                // latest horizontal turn, degrees
    float v = 0.0f;                // latest vertical turn, degrees; applied at the next drag
    float horozontalSpeed = 1.0f;  // degrees of yaw per pixel of drag
    float verticalSpeed = 1.0f;    // degrees of pitch per pixel of drag
    int MaxSMoveSpeed = 4;         // largest drag per frame counted, pixels
    glm::vec3 delta{0.0f};         // latest drag, clamped
    bool InCustomizeMenu = false;  // the rig belongs to the garage

    // Drags, then pitch limits.
    void Update() override;

private:
    // The single finger on the screen, or the held left mouse button standing in for it; none
    // with no finger or with two or more.
    std::optional<engine::Touch> SingleFinger();
    bool Allowed(glm::vec2 position) const;
    void Drag(glm::vec2 movement);
    void LimitPitch();

    // The mouse as the previous frame saw it, to give it a touch's phase and movement.
    glm::vec2 previousMousePosition{0.0f};
    bool mouseWasHeld = false;
};
