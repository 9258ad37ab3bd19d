#pragma once

#include <string>

// Reads the promotion banner's settings: the file promotion.conf in the game's settings folder
// ($XDG_CONFIG_HOME/busgame, else ~/.config/busgame), then the server given on the command line.
// A missing file means no banner; a broken one is reported and ignored.
class PromotionConfig {
public:
    static std::string DefaultPath();
    // Fills the current promotion settings; returns a warning for the player, or nothing.
    static std::string Apply(const std::string& path, const std::string& serverFlag);
};
