#pragma once

#include <array>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class HoldButton;
}
class CameraMove;

// Binds held controls to a free camera's directions: a press of a control (or of its keys, when
// `keys` is set: arrows or WASD across, E up, Q down) calls the direction's method and its
// release the matching cancel, so the camera itself only sees its six flags.
class CameraMoveButtons : public engine::ComponentBase<CameraMoveButtons> {
public:
    enum Direction { Up, Down, Left, Right, Forward, Back, kDirections };

    engine::Ref<CameraMove> theCameraMove;
    std::array<engine::Ref<engine::HoldButton>, kDirections> buttons;
    bool keys = false;

    void Update() override;

private:
    bool Held(int direction) const;
    void Apply(CameraMove& camera, int direction, bool held);

    std::array<bool, kDirections> held_{};
};
