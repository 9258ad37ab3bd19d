#pragma once

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

// The menus' and results' sounds, made in code: button clicks, the purchase, the finished level
// and the passengers' dismay.
class UiSounds {
public:
    // Short soft clicks, each a little different, so repeated presses do not sound mechanical.
    static std::vector<std::shared_ptr<engine::AudioClip>> ButtonClicks();
    // A cash register's "ka-ching" with a few coins.
    static std::shared_ptr<engine::AudioClip> Buy();
    // A rising brass arpeggio into a held major chord, with a chime on top.
    static std::shared_ptr<engine::AudioClip> LevelComplete();
    // A bus full of people going "oh!" in dismay: several voices, each its own pitch and timing.
    static std::shared_ptr<engine::AudioClip> AudienceScream();
};
