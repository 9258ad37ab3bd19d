#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace engine {
namespace {

static_assert(static_cast<int>(ControllerAxis::Count) == SDL_CONTROLLER_AXIS_MAX);
static_assert(static_cast<int>(ControllerButton::DPadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

// Sticks rest a little off centre; below this they read as zero.
constexpr float kStickDeadZone = 0.15f;

std::optional<Key> KeyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    }
    switch (code) {
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_INSERT:
            return Key::Insert;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_MINUS:
            return Key::Minus;
        case SDL_SCANCODE_EQUALS:
            return Key::Equals;
        case SDL_SCANCODE_COMMA:
            return Key::Comma;
        case SDL_SCANCODE_PERIOD:
            return Key::Period;
        case SDL_SCANCODE_SLASH:
            return Key::Slash;
        default:
            return std::nullopt;
    }
}

// SDL numbers mouse buttons 1 left, 2 middle, 3 right.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

float AxisValue(Uint8 axis, Sint16 raw) {
    float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        return std::max(v, 0.0f);
    }
    // SDL reports stick Y as positive downwards; ours is up like the rest of the engine.
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) {
        v = -v;
    }
    const float magnitude = std::fabs(v);
    if (magnitude < kStickDeadZone) {
        return 0.0f;
    }
    // Rescaled so the value still starts at zero at the edge of the dead zone.
    return std::copysign((magnitude - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

}  // namespace

SdlInput::SdlInput(int width, int height) {
    pending_.SetScreenSize(width, height);
}

SdlInput::~SdlInput() {
    for (const Controller& c : controllers_) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(c.handle));
    }
}

glm::vec2 SdlInput::FingerPosition(float x, float y) const {
    return glm::vec2(x * static_cast<float>(pending_.screenWidth - 1),
                     (1.0f - y) * static_cast<float>(pending_.screenHeight - 1));
}

int SdlInput::FingerIndex(int64_t sdlFinger, bool create) {
    for (const auto& [sdl, ours] : fingers_) {
        if (sdl == sdlFinger) {
            return ours;
        }
    }
    if (!create) {
        return -1;
    }
    // The smallest id no finger on the screen uses, so ids stay small like a phone's.
    int id = 0;
    auto taken = [&](int candidate) {
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const auto& f) { return f.second == candidate; }) ||
               std::any_of(pending_.touches.begin(), pending_.touches.end(),
                           [&](const Touch& t) { return t.fingerId == candidate; });
    };
    while (taken(id)) {
        ++id;
    }
    fingers_.emplace_back(sdlFinger, id);
    return id;
}

void SdlInput::ForgetFinger(int64_t sdlFinger) {
    std::erase_if(fingers_, [&](const auto& f) { return f.first == sdlFinger; });
}

void SdlInput::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (handle == nullptr) {
        return;
    }
    const int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    for (const Controller& c : controllers_) {
        if (c.instanceId == instance) {
            SDL_GameControllerClose(handle);  // already open; SDL counts opens
            return;
        }
    }
    controllers_.push_back(Controller{instance, handle});
}

void SdlInput::CloseController(int32_t instanceId) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        if (it->instanceId == instanceId) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(it->handle));
            controllers_.erase(it);
            break;
        }
    }
    if (controllers_.empty()) {
        // Nothing left to hold a button down.
        for (int b = 0; b < kControllerButtonCount; ++b) {
            pending_.ReleaseButton(static_cast<ControllerButton>(b));
        }
        pending_.axes.fill(0.0f);
    }
}

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event);
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            HandleController(event);
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event);
            break;
        default:
            break;
    }
}

void SdlInput::HandleKey(const SDL_Event& event) {
    if (event.key.repeat != 0) {
        return;
    }
    if (auto key = KeyFromScancode(event.key.keysym.scancode)) {
        if (event.type == SDL_KEYDOWN) {
            pending_.PressKey(*key);
        } else {
            pending_.ReleaseKey(*key);
        }
    }
}

void SdlInput::HandleMouse(const SDL_Event& event) {
    const float height = static_cast<float>(pending_.screenHeight);
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            pending_.MoveMouse(glm::vec2(static_cast<float>(event.motion.x),
                                         height - 1.0f - static_cast<float>(event.motion.y)));
        }
        return;
    }
    // Touches arrive as touches; SDL's copies of them as mouse clicks would press twice.
    if (event.button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    pending_.MoveMouse(glm::vec2(static_cast<float>(event.button.x),
                                 height - 1.0f - static_cast<float>(event.button.y)));
    const int button = MouseButton(event.button.button);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        pending_.PressMouseButton(button);
    } else {
        pending_.ReleaseMouseButton(button);
    }
}

void SdlInput::HandleFinger(const SDL_Event& event) {
    const glm::vec2 position = FingerPosition(event.tfinger.x, event.tfinger.y);
    if (event.type == SDL_FINGERDOWN) {
        pending_.TouchDown(FingerIndex(event.tfinger.fingerId, true), position);
        return;
    }
    const int id = FingerIndex(event.tfinger.fingerId, false);
    if (id < 0) {
        return;
    }
    if (event.type == SDL_FINGERMOTION) {
        pending_.TouchMove(id, position);
    } else {
        pending_.TouchUp(id, position);
        ForgetFinger(event.tfinger.fingerId);
    }
}

void SdlInput::HandleController(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis < kControllerAxisCount) {
                pending_.SetAxis(static_cast<ControllerAxis>(event.caxis.axis),
                                 AxisValue(event.caxis.axis, event.caxis.value));
            }
            break;
        default:  // a button
            if (event.cbutton.button < kControllerButtonCount) {
                const auto button = static_cast<ControllerButton>(event.cbutton.button);
                if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                    pending_.PressButton(button);
                } else {
                    pending_.ReleaseButton(button);
                }
            }
            break;
    }
}

void SdlInput::HandleWindow(const SDL_Event& event) {
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        pending_.SetScreenSize(event.window.data1, event.window.data2);
    } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Key-up events for keys held while focus leaves never arrive.
        pending_.ReleaseAll();
        fingers_.clear();
    }
}

void SdlInput::Poll(InputFrame& frame) {
    frame = pending_;
    pending_.Advance();
}

float SdlInput::GetAxis(std::string_view name) const {
    const SDL_GameControllerAxis axis =
        SDL_GameControllerGetAxisFromString(std::string(name).c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID || axis >= kControllerAxisCount) {
        return 0.0f;
    }
    return pending_.axes[static_cast<size_t>(axis)];
}

bool SdlInput::GetButton(std::string_view name) const {
    const SDL_GameControllerButton button =
        SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID || button >= kControllerButtonCount) {
        return false;
    }
    return pending_.buttons[static_cast<size_t>(button)];
}

}  // namespace engine
