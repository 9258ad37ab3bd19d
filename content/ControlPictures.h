#pragma once

#include <memory>

namespace engine {
class Texture;
}

// The pictures of the game screen's controls, drawn in code.
class ControlPictures {
public:
    static constexpr int kWheelFrames = 60;  // one every 6 degrees
    static constexpr int kWheelColumns = 10;
    static constexpr int kWheelFrameSize = 160;

    // A sheet of the steering wheel, three spokes and a mark on top of its rim, turned a further
    // 360 / kWheelFrames degrees clockwise in each frame: the first at the bottom-left, then
    // along the row and up, as SpringDial reads it.
    static std::shared_ptr<engine::Texture> DrawSteeringWheel();
};
