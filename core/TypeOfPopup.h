#pragma once

#include <cstdint>

namespace Bus_UI {

// The pop-ups shown over the current panel.
enum class TypeOfPopup : int32_t {
    NONE = 0,
    RATE_GAME = 1,
    SETTINGS = 2,
    TUTORIAL = 3,
    NOT_ENOUGH_GOLD = 4,
};

// The enumerator's name, for logs and state dumps; "?" for a value outside the enumeration.
inline const char* ToString(TypeOfPopup value) {
    switch (value) {
        case TypeOfPopup::NONE:
            return "NONE";
        case TypeOfPopup::RATE_GAME:
            return "RATE_GAME";
        case TypeOfPopup::SETTINGS:
            return "SETTINGS";
        case TypeOfPopup::TUTORIAL:
            return "TUTORIAL";
        case TypeOfPopup::NOT_ENOUGH_GOLD:
            return "NOT_ENOUGH_GOLD";
    }
    return "?";
}

}  // namespace Bus_UI
