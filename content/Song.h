#pragma once

#include <cstdint>
#include <string_view>

#include "content/MusicVoices.h"

// A song as data, for SongArranger. Bars are split by '|'; every bar is four beats. The chords
// of a bar share it equally ("Em7 A7": two beats each). The tune has one token per step of its
// bar: a note ("F#5", "Bb4"), '-' to hold the note before (across bar lines too) or '.' for a
// rest. The comping and bass patterns and the drums are one bar each, a character per step: a
// hit, '-' to hold it, '.' for nothing; a held chord or bass note is struck again when the chord
// changes under it. The comping's and drums' hits are digits, their strength; the bass's are R
// (root), O (the octave above) and 5 (the fifth).
struct Song {
    struct Drums {
        std::string_view kick;
        std::string_view snare;
        std::string_view hat;
    };

    std::string_view name;
    float bpm;
    uint32_t seed;
    std::string_view chords;
    std::string_view melody;
    std::string_view comp;
    std::string_view bass;
    Drums groove;
    Drums fill;  // the last bar of each eight
    MusicVoices::Pitched chordVoice;
    MusicVoices::Pitched leadVoice;
    MusicVoices::Pitched bassVoice;
    MusicVoices::Struck hatVoice;
    float chordLevel;
    float leadLevel;
    float bassLevel;
    float kickLevel;
    float snareLevel;
    float hatLevel;
    // The tune's echo: its delay, what each repeat keeps of the one before, the first one's level.
    float echoBeats;
    float echoFeedback;
    float echoLevel;
};
