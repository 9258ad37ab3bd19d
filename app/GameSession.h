#pragma once

#include "app/play/Autopilot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"

class CityLayout;

namespace engine {
class InputBackend;
}

// The systems one run of the game plays on, with or without a window: input from the given
// backend, the UI, audio, and the autopilot when asked for. They are registered in the order
// they take their turn each frame (the autopilot presses before input is read, the UI reads
// input) and let go in reverse, after the scenes that use them.
class GameSession {
public:
    struct Options {
        bool autopilot = false;
        // Open a sound device; without one, sounds play silently with the same timing.
        bool audioDevice = false;
        // The scene the session opens with; 0 starts the game itself.
        int firstScene = 0;
    };

    // `input` must outlive the session.
    GameSession(engine::InputBackend& input, const CityLayout& city, const Options& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Loads the first scene; the scenes live until the session ends.
    void Start();

    Autopilot& autopilot() { return autopilot_; }
    engine::UiSystem& ui() { return ui_; }

private:
    Autopilot autopilot_;
    engine::InputSystem input_;
    engine::UiSystem ui_;
    engine::AudioSystem audio_;
    int firstScene_;
};
