#pragma once

namespace engine {

class InputFrame;

// A source of input (a window's events, a script). The engine asks it for one frame at a time.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Writes the state of the frame that starts now into `frame`.
    virtual void Poll(InputFrame& frame) = 0;
};

}  // namespace engine
