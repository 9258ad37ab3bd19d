#pragma once

#include <cstdint>

// Which scene a switch goes to; THIS_SCENE and PREVIOUS_SCENE are resolved by the game manager.
enum class TypeOfScene : int32_t {
    NONE = 0,
    MAIN_MENU = 1,
    GAME = 2,
    THIS_SCENE = 3,
    PREVIOUS_SCENE = 4,
};

// The enumerator's name, for logs and state dumps; "?" for a value outside the enumeration.
inline const char* ToString(TypeOfScene value) {
    switch (value) {
        case TypeOfScene::NONE:
            return "NONE";
        case TypeOfScene::MAIN_MENU:
            return "MAIN_MENU";
        case TypeOfScene::GAME:
            return "GAME";
        case TypeOfScene::THIS_SCENE:
            return "THIS_SCENE";
        case TypeOfScene::PREVIOUS_SCENE:
            return "PREVIOUS_SCENE";
    }
    return "?";
}
