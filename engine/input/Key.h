#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Keyboard keys by physical position (WASD stays WASD on every layout). Escape doubles as the
// back key of phones and remotes.
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Up,
    Down,
    Left,
    Right,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count,
    Back = Escape,
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// The key's name as scripts write it ("W", "Space", "Escape", "Digit1", "F5").
std::string_view KeyName(Key key);
// The key with that name, ignoring case; "Back" and "Return" are accepted too.
std::optional<Key> ParseKey(std::string_view name);

}  // namespace engine
