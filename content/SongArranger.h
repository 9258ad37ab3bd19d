#pragma once

#include <memory>
#include <vector>

#include "content/Song.h"
#include "content/SoundBuffer.h"
#include "content/SynthNoise.h"

namespace engine {
class AudioClip;
}

// Plays a Song's data into a stereo loop of its bars. The data is first read into a score of
// notes and drum hits; then each different note (voice, pitch and length) is rendered once, as a
// synthesised voice sounds the same every time it plays the same note, and laid into the mix at
// each of its places with its own level and pan. Both steps spread over threads. Whatever rings
// past the loop's end (last notes, echoes) is added back onto its start, so the end flows into
// the start.
class SongArranger {
public:
    explicit SongArranger(const Song& song);

    std::shared_ptr<engine::AudioClip> Render() const;

    static constexpr int kRate = 32000;
    static constexpr int kBeatsPerBar = 4;

private:
    struct Chord {
        int root = 0;  // pitch class
        std::vector<int> intervals;

        bool operator==(const Chord&) const = default;
    };
    enum class Part { Chords, Lead, Bass };
    // One rendering of a voice, shared by every note that sounds the same.
    struct Sound {
        Part part;
        int midi;
        int held;  // frames
    };
    struct Note {
        size_t sound;
        int bar;
        int frame;
        float level;
        float pan;
    };
    struct Hit {
        MusicVoices::Struck voice;
        int bar;
        int frame;
        float level;
        float pan;
    };

    void ReadChords();
    void ReadComp(int bar);
    void ReadBass(int bar);
    void ReadKit(int bar, const Song::Drums& drums);
    void ReadMelody();
    // Calls play(first step, steps held, token, chord) for each note a one-bar pattern strikes.
    template <class Play>
    void Walk(std::string_view pattern, int bar, Play&& play) const;
    void AddNote(Part part, int midi, int bar, int frame, float heldBeats, float level, float pan);

    std::vector<std::vector<float>> RenderSounds() const;
    // Lays every note and hit into `mix` (made to fit), and the tune into the buffer returned.
    SoundBuffer MixAll(SoundBuffer& mix) const;
    void MixSection(int section, const std::vector<std::vector<float>>& sounds, SoundBuffer& mix,
                    SoundBuffer& lead) const;
    // Adds the tune to the mix, and its echo; the tune's buffer is used up.
    void AddWithEcho(SoundBuffer& mix, SoundBuffer& lead) const;

    int FrameOf(int bar, float beat) const;
    const Chord& ChordAt(int bar, float beat) const;
    int Late();

    const Song& song_;
    int framesPerBeat_;
    int loopFrames_ = 0;
    std::vector<std::vector<Chord>> bars_;
    std::vector<Sound> sounds_;
    std::vector<Note> notes_;
    std::vector<Hit> hits_;
    // The score's own randomness: how late each hand-played note falls, how hard it is struck.
    SynthNoise timing_;
};
