#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the headless runner reports and scripts check: the scene, the screens, pause, money and
// the selection, as (key, JSON value) pairs in a fixed order.
class GameState {
public:
    static std::vector<std::pair<std::string, std::string>> Snapshot();
    // The value of one key as a script compares it (JSON strings without their quotes).
    static std::optional<std::string> Get(const std::string& key);
    // The whole snapshot as one JSON object on one line.
    static std::string Json();
};
