#pragma once

#include <cstdint>

namespace Bus_UI {

// The full-screen panels the panel switcher shows one at a time.
enum class TypeOfPanel : int32_t {
    NONE = 0,
    MAIN_MENU = 1,
    LEVEL_SELECT = 2,
    SHOP = 3,
    GARAGE = 4,
    GAME_SCREEN_PAUSE = 5,
    GAME_SCREEN_CONTROLS = 6,
    GAME_SCREEN_PASSENGERS = 7,
    GAME_SCREEN_WIN = 8,
    GAME_SCREEN_LOSE = 9,
    GO_BACK_SCREEN = 10,
    CUSTOMIZE_RIDE = 11,
    MAIN_MENU_TUTORIAL = 12,
};

// The enumerator's name, for logs and state dumps; "?" for a value outside the enumeration.
inline const char* ToString(TypeOfPanel value) {
    switch (value) {
        case TypeOfPanel::NONE:
            return "NONE";
        case TypeOfPanel::MAIN_MENU:
            return "MAIN_MENU";
        case TypeOfPanel::LEVEL_SELECT:
            return "LEVEL_SELECT";
        case TypeOfPanel::SHOP:
            return "SHOP";
        case TypeOfPanel::GARAGE:
            return "GARAGE";
        case TypeOfPanel::GAME_SCREEN_PAUSE:
            return "GAME_SCREEN_PAUSE";
        case TypeOfPanel::GAME_SCREEN_CONTROLS:
            return "GAME_SCREEN_CONTROLS";
        case TypeOfPanel::GAME_SCREEN_PASSENGERS:
            return "GAME_SCREEN_PASSENGERS";
        case TypeOfPanel::GAME_SCREEN_WIN:
            return "GAME_SCREEN_WIN";
        case TypeOfPanel::GAME_SCREEN_LOSE:
            return "GAME_SCREEN_LOSE";
        case TypeOfPanel::GO_BACK_SCREEN:
            return "GO_BACK_SCREEN";
        case TypeOfPanel::CUSTOMIZE_RIDE:
            return "CUSTOMIZE_RIDE";
        case TypeOfPanel::MAIN_MENU_TUTORIAL:
            return "MAIN_MENU_TUTORIAL";
    }
    return "?";
}

}  // namespace Bus_UI
