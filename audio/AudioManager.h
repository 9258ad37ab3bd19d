#pragma once

#include "core/Singleton.h"

// Music and sound effects. The click sound of buttons goes through here.
class AudioManager : public Singleton<AudioManager> {
public:
    void Initialize() {}
    void PlayClickSound() { ++clicksPlayed; }
    int ClicksPlayed() const { return clicksPlayed; }

private:
    int clicksPlayed = 0;
};
