/*
 * Turns the object by rotation times the frame's seconds: 360 over 0.02 s gives 7.2 degrees.
 */
#include "traffic/RotatingScript.h"

#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace Traffic {

void RotatingScript::Update() {
    transform().Rotate(rotation * engine::Time::deltaTime(), engine::Space::Self);
}

}  // namespace Traffic
