#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

// The game's two songs as note data: chords, a tune, a bass line and a light kit of noise drums,
// each played by SongArranger into a stereo loop (32 kHz) whose end flows into its start.
class MusicComposer {
public:
    // Calm: an electric piano, a vibraphone tune with a soft echo, brushed drums.
    static std::shared_ptr<engine::AudioClip> MenuSong();
    // Driving: off-beat stabs, a pulse lead, an octave bass and four-on-the-floor drums.
    static std::shared_ptr<engine::AudioClip> GameSong();
};
