#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A",        "B",         "C",      "D",         "E",          "F",           "G",
    "H",        "I",         "J",      "K",         "L",          "M",           "N",
    "O",        "P",         "Q",      "R",         "S",          "T",           "U",
    "V",        "W",         "X",      "Y",         "Z",          "Digit0",      "Digit1",
    "Digit2",   "Digit3",    "Digit4", "Digit5",    "Digit6",     "Digit7",      "Digit8",
    "Digit9",   "Up",        "Down",   "Left",      "Right",      "Space",       "Enter",
    "Escape",   "Backspace", "Tab",    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",  "RightAlt",  "Insert", "Delete",    "Home",       "End",         "PageUp",
    "PageDown", "Minus",     "Equals", "Comma",     "Period",     "Slash",       "F1",
    "F2",       "F3",        "F4",     "F5",        "F6",         "F7",          "F8",
    "F9",       "F10",       "F11",    "F12",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    const int index = static_cast<int>(key);
    return index >= 0 && index < kKeyCount ? kNames[static_cast<size_t>(index)]
                                           : std::string_view("None");
}

std::optional<Key> ParseKey(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i) {
        if (SameIgnoringCase(name, kNames[static_cast<size_t>(i)])) {
            return static_cast<Key>(i);
        }
    }
    if (SameIgnoringCase(name, "Back")) {
        return Key::Escape;
    }
    if (SameIgnoringCase(name, "Return")) {
        return Key::Enter;
    }
    return std::nullopt;
}

}  // namespace engine
