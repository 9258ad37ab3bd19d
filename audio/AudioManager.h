#pragma once

#include "core/Singleton.h"

namespace engine {
class AudioSource;
}

// Music and sound effects. Until the sounds exist it only counts what was asked to play.
class AudioManager : public Singleton<AudioManager> {
public:
    enum class TypeOfSound { None = 0, SoundEffect = 1, Music = 2 };

    void Initialize() {}
    void PlayClickSound() { ++clicksPlayed; }
    void PlayAudienceScreamSound() { ++screamsPlayed; }
    void PlayLevelCompleteSound() { ++levelCompletesPlayed; }
    // Plays a source the caller owns (a car's horn) with the kind's volume setting applied.
    void PlaySound(engine::AudioSource* source, TypeOfSound kind, float pitch, float volume);
    // Applies the kind's volume setting and the pitch; nothing for a missing source.
    void SwitchVolumeAndPitch(engine::AudioSource* source, TypeOfSound kind, float pitch,
                              float volume);
    int ClicksPlayed() const { return clicksPlayed; }
    int ScreamsPlayed() const { return screamsPlayed; }
    int LevelCompletesPlayed() const { return levelCompletesPlayed; }
    int SourcesPlayed() const { return sourcesPlayed; }

private:
    int clicksPlayed = 0;
    int screamsPlayed = 0;
    int levelCompletesPlayed = 0;
    int sourcesPlayed = 0;
};
