#pragma once

#include <cstdint>

namespace Bus_UI {

// The player settings a settings button can change.
enum class TypeOfSettings : int32_t {
    NONE = 0,
    MUSIC = 1,
    SOUND_EFFECTS = 2,
    HIGH_QUALITY = 3,
};

// The enumerator's name, for logs and state dumps; "?" for a value outside the enumeration.
inline const char* ToString(TypeOfSettings value) {
    switch (value) {
        case TypeOfSettings::NONE:
            return "NONE";
        case TypeOfSettings::MUSIC:
            return "MUSIC";
        case TypeOfSettings::SOUND_EFFECTS:
            return "SOUND_EFFECTS";
        case TypeOfSettings::HIGH_QUALITY:
            return "HIGH_QUALITY";
    }
    return "?";
}

}  // namespace Bus_UI
