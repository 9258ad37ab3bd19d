#pragma once

#include <cstdint>

namespace Bus_UI {

// How an on/off state is to be changed: switched on, switched off or inverted.
enum class SetToActivity : int32_t {
    Active = 0,
    Inactive = 1,
    Toggle = 2,
};

// The enumerator's name, for logs and state dumps; "?" for a value outside the enumeration.
inline const char* ToString(SetToActivity value) {
    switch (value) {
        case SetToActivity::Active:
            return "Active";
        case SetToActivity::Inactive:
            return "Inactive";
        case SetToActivity::Toggle:
            return "Toggle";
    }
    return "?";
}

}  // namespace Bus_UI
