#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class AudioClip;
}

// Every sound of the game. None ships as a file: all are made in code, once, when the bank is
// first used.
class SoundBank {
public:
    // The bank of this process, built on first use (safe from any thread).
    static const SoundBank& Shared();

    // Builds every clip; the game shares one bank through Shared().
    SoundBank();

    // Soft interface clicks, one picked for each press.
    std::vector<std::shared_ptr<engine::AudioClip>> buttonClicks;
    std::shared_ptr<engine::AudioClip> buy;
    std::shared_ptr<engine::AudioClip> levelComplete;
    std::shared_ptr<engine::AudioClip> audienceScream;
    std::shared_ptr<engine::AudioClip> busHorn;
    std::shared_ptr<engine::AudioClip> carHorn;
    std::shared_ptr<engine::AudioClip> doorOpen;
    std::shared_ptr<engine::AudioClip> doorClose;
    std::shared_ptr<engine::AudioClip> brakeSqueal;
    std::shared_ptr<engine::AudioClip> trainHorn;
    // Loops: played with looping on, they repeat without a click.
    std::shared_ptr<engine::AudioClip> engineLoop;
    std::shared_ptr<engine::AudioClip> crossingBell;
    std::shared_ptr<engine::AudioClip> menuSong;
    std::shared_ptr<engine::AudioClip> gameSong;

    // Every clip under a name fit for a file ("click-1", "buy", "menu-song"), in a fixed order.
    std::vector<std::pair<std::string, std::shared_ptr<engine::AudioClip>>> Clips() const;
};
