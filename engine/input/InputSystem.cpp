#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"

namespace engine {

void InputSystem::BeginFrame() {
    backend_->Poll(frame_);
    Input::Publish(frame_);
}

}  // namespace engine
