#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Texture;
}

// The faces the dashboard shows for the happiness bands, drawn in code at start-up: one picture
// for each mood name the difficulty data may give a band, from a green grin to a red scowl.
class MoodFaces {
public:
    // The mood names, happiest first.
    static const std::vector<std::string>& Names();
    // A new picture of the face for `mood`; nullptr when no face has that name.
    static std::shared_ptr<engine::Texture> Draw(std::string_view mood);
};
