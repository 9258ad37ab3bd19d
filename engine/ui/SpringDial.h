#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class RawImage;

// A round control turned by dragging a pointer round its centre, like a steering wheel on a
// touch screen. A HoldButton on the same object takes the presses (UiSystem): while a pointer
// holds it, the dial turns by as much as the pointer goes round the centre of the object's
// rectangle, stopping at maxTurn either way; a pointer that goes on past the stop slips, so
// turning back moves the dial at once. Let go, it springs back to 0 at returnSpeed. Turns are in
// degrees, clockwise on the screen positive.
//
// It shows its turn on `face`: a sheet of `frames` pictures of the dial in `columns` columns
// (the first at the bottom-left, then along the row and up), each turned period / frames degrees
// clockwise from the one before, where `period` is the turn after which the picture looks the
// same again (360 for a dial with one mark).
class SpringDial final : public ComponentBase<SpringDial> {
public:
    float maxTurn = 135.0f;
    float returnSpeed = 540.0f;  // degrees per second
    // Near the centre a small move swings the pointer's angle wildly: within this share of the
    // radius the dial does not follow, and it takes up the pointer afresh once it is out again.
    float deadZone = 0.15f;
    Ref<RawImage> face;
    int frames = 1;
    int columns = 1;
    float period = 360.0f;

    float turn() const { return turn_; }
    // turn / maxTurn: -1 at the left stop, 1 at the right one.
    float value() const;
    // Held by a pointer or by Hold.
    bool held() const;

    // Holds the dial at `degrees` (within the stops) as a hand would, until Release: for scripts
    // and players driven by code. Pointers do not move it meanwhile.
    void Hold(float degrees);
    void Release();

    // One frame of `seconds`: follows the pointer that holds the HoldButton, or springs back.
    void Step(float seconds);
    // Follows a pointer at `pointer` round `centre` of a dial `radius` pixels across its half.
    // The first call after a grab (or after the pointer came out of the dead zone) only takes
    // the pointer's angle up.
    void Drag(glm::vec2 pointer, glm::vec2 centre, float radius);
    // The frame of the face sheet that shows the current turn.
    int FaceFrame() const;

    void Update() override;
    // A hidden dial lets go and stands straight.
    void OnDisable() override;

private:
    float Stop() const;
    void ShowFace();

    float turn_ = 0.0f;
    float grabAngle_ = 0.0f;  // the pointer's angle round the centre at the last drag
    bool grabbing_ = false;
    bool scripted_ = false;
};

}  // namespace engine
