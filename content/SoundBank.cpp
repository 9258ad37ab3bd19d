#include "content/SoundBank.h"

#include <future>
#include <tuple>
#include <utility>

#include "content/MusicComposer.h"
#include "content/UiSounds.h"
#include "content/VehicleSounds.h"
#include "engine/audio/AudioClip.h"

const SoundBank& SoundBank::Shared() {
    static const SoundBank bank;
    return bank;
}

SoundBank::SoundBank() {
    // The songs are most of the work. They are made on a thread of their own while the effects
    // are made here, one song after the other: each already spreads its notes over threads, and
    // the two at once would need twice the memory for little gain.
    std::future<std::pair<std::shared_ptr<engine::AudioClip>, std::shared_ptr<engine::AudioClip>>>
        songs = std::async(std::launch::async, [] {
            return std::make_pair(MusicComposer::MenuSong(), MusicComposer::GameSong());
        });
    buttonClicks = UiSounds::ButtonClicks();
    buy = UiSounds::Buy();
    levelComplete = UiSounds::LevelComplete();
    audienceScream = UiSounds::AudienceScream();
    busHorn = VehicleSounds::BusHorn();
    carHorn = VehicleSounds::CarHorn();
    doorOpen = VehicleSounds::DoorOpen();
    doorClose = VehicleSounds::DoorClose();
    brakeSqueal = VehicleSounds::BrakeSqueal();
    engineLoop = VehicleSounds::EngineLoop();
    trainHorn = VehicleSounds::TrainHorn();
    crossingBell = VehicleSounds::CrossingBell();
    std::tie(menuSong, gameSong) = songs.get();
}

std::vector<std::pair<std::string, std::shared_ptr<engine::AudioClip>>> SoundBank::Clips() const {
    std::vector<std::pair<std::string, std::shared_ptr<engine::AudioClip>>> clips;
    for (size_t i = 0; i < buttonClicks.size(); ++i) {
        clips.emplace_back("click-" + std::to_string(i + 1), buttonClicks[i]);
    }
    clips.emplace_back("buy", buy);
    clips.emplace_back("level-complete", levelComplete);
    clips.emplace_back("audience-scream", audienceScream);
    clips.emplace_back("bus-horn", busHorn);
    clips.emplace_back("car-horn", carHorn);
    clips.emplace_back("door-open", doorOpen);
    clips.emplace_back("door-close", doorClose);
    clips.emplace_back("brake-squeal", brakeSqueal);
    clips.emplace_back("engine-loop", engineLoop);
    clips.emplace_back("train-horn", trainHorn);
    clips.emplace_back("crossing-bell", crossingBell);
    clips.emplace_back("menu-song", menuSong);
    clips.emplace_back("game-song", gameSong);
    return clips;
}
