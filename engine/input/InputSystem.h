#pragma once

#include "engine/Engine.h"
#include "engine/input/InputFrame.h"

namespace engine {

class InputBackend;

// Publishes one frame of input from a backend at the start of every frame. Register it before
// any system that reads Input in its own BeginFrame (UiSystem).
class InputSystem final : public EngineSystem {
public:
    explicit InputSystem(InputBackend& backend) : backend_(&backend) {}

    void BeginFrame() override;

private:
    InputBackend* backend_;
    InputFrame frame_;
};

}  // namespace engine
