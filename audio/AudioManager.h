#pragma once

#include "core/Singleton.h"

// Music and sound effects. Until the sounds exist it only counts what was asked to play.
class AudioManager : public Singleton<AudioManager> {
public:
    void Initialize() {}
    void PlayClickSound() { ++clicksPlayed; }
    void PlayAudienceScreamSound() { ++screamsPlayed; }
    void PlayLevelCompleteSound() { ++levelCompletesPlayed; }
    int ClicksPlayed() const { return clicksPlayed; }
    int ScreamsPlayed() const { return screamsPlayed; }
    int LevelCompletesPlayed() const { return levelCompletesPlayed; }

private:
    int clicksPlayed = 0;
    int screamsPlayed = 0;
    int levelCompletesPlayed = 0;
};
