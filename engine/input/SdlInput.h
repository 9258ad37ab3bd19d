#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/InputFrame.h"

union SDL_Event;

namespace engine {

// Input from an SDL2 window. The app's event loop hands every event to HandleEvent; the engine
// polls one frame at a time. Game controllers are opened as SDL announces them (the app
// initialises SDL_INIT_GAMECONTROLLER). Screen size and positions are in window coordinates,
// flipped so the origin is the bottom-left corner.
class SdlInput final : public InputBackend {
public:
    SdlInput(int width, int height);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void HandleEvent(const SDL_Event& event);
    void SetScreenSize(int width, int height) { pending_.SetScreenSize(width, height); }

    void Poll(InputFrame& frame) override;

    // A controller axis or button by SDL's name ("leftx", "righttrigger", "a", "dpup"), as of
    // the latest event; 0 / false for an unknown name.
    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    int controllerCount() const { return static_cast<int>(controllers_.size()); }

private:
    struct Controller {
        int32_t instanceId;
        void* handle;  // SDL_GameController*
    };

    // HandleEvent's cases, one kind of device each.
    void HandleKey(const SDL_Event& event);
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void HandleController(const SDL_Event& event);
    void HandleWindow(const SDL_Event& event);
    int FingerIndex(int64_t sdlFinger, bool create);
    void ForgetFinger(int64_t sdlFinger);
    glm::vec2 FingerPosition(float x, float y) const;
    void OpenController(int deviceIndex);
    void CloseController(int32_t instanceId);

    InputFrame pending_;
    std::vector<std::pair<int64_t, int>> fingers_;  // SDL finger id -> our small finger id
    std::vector<Controller> controllers_;
};

}  // namespace engine
