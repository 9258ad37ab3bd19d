#include "engine/input/InputFrame.h"

#include <algorithm>

namespace engine {
namespace {

bool ValidKey(Key key) {
    return static_cast<int>(key) >= 0 && static_cast<int>(key) < kKeyCount;
}

bool ValidButton(ControllerButton button) {
    return static_cast<int>(button) >= 0 && static_cast<int>(button) < kControllerButtonCount;
}

template <size_t N>
void Press(std::bitset<N>& held, std::bitset<N>& down, size_t index) {
    if (!held[index]) {
        held[index] = true;
        down[index] = true;
    }
}

template <size_t N>
void Release(std::bitset<N>& held, std::bitset<N>& up, size_t index) {
    if (held[index]) {
        held[index] = false;
        up[index] = true;
    }
}

bool Finished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

void InputFrame::PressKey(Key key) {
    if (ValidKey(key)) {
        Press(keys, keysDown, static_cast<size_t>(key));
    }
}

void InputFrame::ReleaseKey(Key key) {
    if (ValidKey(key)) {
        Release(keys, keysUp, static_cast<size_t>(key));
    }
}

void InputFrame::PressMouseButton(int button) {
    if (button >= 0 && button < kMouseButtons) {
        Press(mouseButtons, mouseButtonsDown, static_cast<size_t>(button));
    }
}

void InputFrame::ReleaseMouseButton(int button) {
    if (button >= 0 && button < kMouseButtons) {
        Release(mouseButtons, mouseButtonsUp, static_cast<size_t>(button));
    }
}

Touch* InputFrame::FindTouch(int fingerId) {
    for (Touch& t : touches) {
        if (t.fingerId == fingerId) {
            return &t;
        }
    }
    return nullptr;
}

void InputFrame::TouchDown(int fingerId, glm::vec2 position) {
    std::erase_if(deferredEnds_, [&](const DeferredEnd& d) { return d.fingerId == fingerId; });
    if (Touch* existing = FindTouch(fingerId)) {
        // The same finger again before its end was seen: it starts over.
        *existing = Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began};
        return;
    }
    touches.push_back(Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
}

void InputFrame::TouchMove(int fingerId, glm::vec2 position) {
    Touch* t = FindTouch(fingerId);
    if (t == nullptr || Finished(t->phase)) {
        return;
    }
    t->deltaPosition += position - t->position;
    t->position = position;
    if (t->phase == TouchPhase::Stationary) {
        t->phase = TouchPhase::Moved;
    }
}

void InputFrame::TouchUp(int fingerId, glm::vec2 position, bool canceled) {
    Touch* t = FindTouch(fingerId);
    if (t == nullptr || Finished(t->phase)) {
        return;
    }
    TouchMove(fingerId, position);
    const TouchPhase end = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    if (t->phase == TouchPhase::Began) {
        // Nobody has seen it begin yet; it ends one frame later.
        deferredEnds_.push_back(DeferredEnd{fingerId, end});
    } else {
        t->phase = end;
    }
}

void InputFrame::PressButton(ControllerButton button) {
    if (ValidButton(button)) {
        Press(buttons, buttonsDown, static_cast<size_t>(button));
    }
}

void InputFrame::ReleaseButton(ControllerButton button) {
    if (ValidButton(button)) {
        Release(buttons, buttonsUp, static_cast<size_t>(button));
    }
}

void InputFrame::SetAxis(ControllerAxis axis, float value) {
    const int index = static_cast<int>(axis);
    if (index >= 0 && index < kControllerAxisCount) {
        axes[static_cast<size_t>(index)] = std::clamp(value, -1.0f, 1.0f);
    }
}

void InputFrame::SetScreenSize(int width, int height) {
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

void InputFrame::ReleaseAll() {
    keysUp |= keys;
    keys.reset();
    mouseButtonsUp |= mouseButtons;
    mouseButtons.reset();
    buttonsUp |= buttons;
    buttons.reset();
    axes.fill(0.0f);
    for (Touch& t : touches) {
        if (!Finished(t.phase)) {
            TouchUp(t.fingerId, t.position, true);
        }
    }
}

void InputFrame::Advance() {
    keysDown.reset();
    keysUp.reset();
    mouseButtonsDown.reset();
    mouseButtonsUp.reset();
    buttonsDown.reset();
    buttonsUp.reset();
    std::erase_if(touches, [](const Touch& t) { return Finished(t.phase); });
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    for (const DeferredEnd& d : deferredEnds_) {
        if (Touch* t = FindTouch(d.fingerId)) {
            t->phase = d.phase;
        }
    }
    deferredEnds_.clear();
}

}  // namespace engine
