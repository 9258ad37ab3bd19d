#pragma once

#include <string>

// Scene numbers, version and the addresses the game opens. The links and identifiers are
// configuration: the defaults are harmless placeholders a build for a store replaces.
class Constants {
public:
    Constants() = delete;

    static inline const std::string APP_VERSION = "1.1";
    static constexpr int APP_VERSION_CODE = 2;

    static inline std::string GAME_TITLE = "City Bus";
    static inline std::string PACKAGE_IDENTIFIER = "org.example.busgame";
    static inline std::string ASK_FOR_RATINGS_URL = "https://example.com/busgame/rate";
    static inline std::string MORE_GAME_URL_MAIN = "https://example.com/busgame/more-games";
    static inline std::string MORE_GAMES_URL_BACKUP = "https://example.com/busgame/developer";
    static inline std::string FACEBOOK_URL = "https://example.com/busgame/community";

    static constexpr int INITIALIZATION_SCENE_NUMBER = 0;
    static constexpr int MENU_SCREEN_SCENE_NUMBER = 1;
    static constexpr int LEVEL_SELECTION_SCENE_NUMBER = 1;
    static constexpr int SHOP_SCENE_NUMBER = 1;
    static constexpr int CUSTOMIZE_MENU_SCENE_NUMBER = 1;
    static constexpr int GAME_LEVEL_1_SCENE_NUMBER = 2;
    static constexpr int LOADING_SCREEN_SCENE_NUMBER = 3;
};
