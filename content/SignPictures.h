#pragma once

#include <memory>
#include <string>

namespace engine {
class Texture;
}

// The city's pictures with words on them, for CityTextures to keep: a stop's timetable, the
// bus's destination sign and the shelters' adverts.
class SignPictures {
public:
    SignPictures() = delete;

    // A white board with `title` in bold at the top over a table of departures; the times
    // follow from the title, so each route has its own.
    static std::shared_ptr<engine::Texture> Timetable(const std::string& title);
    // `text` in amber dots on black, shrunk to fit when long.
    static std::shared_ptr<engine::Texture> Destination(const std::string& text);
    static std::shared_ptr<engine::Texture> Poster(int variant);
    // The plate on a stop's pole: a bus over the word "STOP".
    static std::shared_ptr<engine::Texture> StopSign();

    // The destination sign: its face is 16:3, drawn on a 512 x 128 picture whose dots are round
    // on that face.
    static constexpr float kSignAspect = 16.0f / 3.0f;
    static constexpr int kSignDotsAcross = 160;
    static constexpr int kSignDotsUp = 30;
};
