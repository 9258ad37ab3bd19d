/*
 * Holds two songs as constant text and settings, and has SongArranger turn either one into a clip.
 * Bars are split by "|", and a melody bar has eight steps of an eighth note, where "-" follows a
 * note to lengthen it. Drum rows use sixteen steps a bar, while the comp and bass patterns use
 * eight. Chords and melody must cover the same number of bars, 16 in both songs, so an edit to one
 * has to be matched in the other.
 */
#include "content/MusicComposer.h"

#include "content/MusicVoices.h"
#include "content/Song.h"
#include "content/SongArranger.h"
#include "engine/audio/AudioClip.h"

namespace {

// In C, 96 beats a minute: a I-vi-ii-V turn twice, then a second half through the IV that turns
// back home with a ii-V. The tune moves mostly in dotted quarters, unhurried.
constexpr Song kMenu{
    .name = "Menu Song",
    .bpm = 96.0f,
    .seed = 11,
    .chords =
        "Cmaj7 | Am7 | Dm7 | G7 | Cmaj7 | Am7 | Dm7 | G7 |"
        "Fmaj7 | Em7 | Am7 | D7 | Dm7 | G7 | Em7 A7 | Dm7 G7",
    .melody =
        "E5 - - G5 - - A5 G5 | E5 - - - C5 - D5 E5 | F5 - - A5 - - G5 F5 | D5 - - - B4 - . . |"
        "E5 - - G5 - - C6 B5 | A5 - - - E5 - G5 A5 | F5 - - E5 - - D5 E5 | D5 - - - - - . . |"
        "A5 - - C6 - - A5 G5 | G5 - - - B4 - E5 - | C6 - - B5 - - A5 G5 | F#5 - - - A5 - F#5 - |"
        "F5 - - E5 - - D5 C5 | B4 - - D5 - - G5 F5 | E5 - - - C#5 - - - | D5 - - - B4 - D5 -",
    .comp = "5--4----",
    .bass = "R-----5-",
    .groove = Song::Drums{"6.......4.......", "....3.......3...", "3.2.4.2.3.2.4.2."},
    .fill = Song::Drums{"6.......4.....3.", "....3.......3.23", "3.2.4.2.3.2.4.2."},
    .chordVoice = MusicVoices::ElectricPiano,
    .leadVoice = MusicVoices::Mallet,
    .bassVoice = MusicVoices::RoundBass,
    .hatVoice = MusicVoices::Shaker,
    .chordLevel = 0.13f,
    .leadLevel = 0.32f,
    .bassLevel = 0.5f,
    .kickLevel = 0.55f,
    .snareLevel = 0.16f,
    .hatLevel = 0.1f,
    .echoBeats = 0.75f,
    .echoFeedback = 0.35f,
    .echoLevel = 0.3f,
};

// In G, 120 beats a minute: a bright I-V-vi-IV, eighth-note tune, octave bass on every eighth and
// the chords on the off-beats.
constexpr Song kGame{
    .name = "Game Song",
    .bpm = 120.0f,
    .seed = 12,
    .chords = "G | D | Em | C | G | D | C | D | Em | C | G | D | Em | C | Am7 | D7",
    .melody =
        "D5 - G5 - B5 - A5 G5 | F#5 - A5 - D5 - - E5 | G5 - B5 - E5 - G5 F#5 | E5 - - - C5 D5 E5 "
        "G5 |"
        "D5 - G5 - B5 - D6 - | A5 - F#5 - D5 - F#5 A5 | G5 - E5 - C5 - E5 G5 | F#5 - - - A5 - . . |"
        "E5 - G5 - B5 - - A5 | G5 - E5 - C5 - - E5 | D5 - G5 - B5 - - D6 | A5 - - F#5 - - D5 - |"
        "G5 - - E5 - - B4 E5 | G5 - - E5 - - C5 E5 | A5 - G5 - E5 - C5 - | D5 - F#5 - A5 - C6 -",
    .comp = ".5.4.5.4",
    .bass = "RORORO5O",
    .groove = Song::Drums{"8...8...8...8...", "....7.......7...", "4252425242524252"},
    .fill = Song::Drums{"8...8...8...8.8.", "....7.......7677", "4252425242524252"},
    .chordVoice = MusicVoices::Stab,
    .leadVoice = MusicVoices::PulseLead,
    .bassVoice = MusicVoices::PluckBass,
    .hatVoice = MusicVoices::Hat,
    .chordLevel = 0.11f,
    .leadLevel = 0.2f,
    .bassLevel = 0.42f,
    .kickLevel = 0.7f,
    .snareLevel = 0.22f,
    .hatLevel = 0.09f,
    .echoBeats = 0.75f,
    .echoFeedback = 0.3f,
    .echoLevel = 0.22f,
};

}  // namespace

// The 16 bars of four beats make 64 beats, or 40 seconds at 96 beats a minute. The last two bars
// hold two chords each, and the tune changes with them: C#5 enters on the fifth step, where A7
// takes over from Em7.
std::shared_ptr<engine::AudioClip> MusicComposer::MenuSong() {
    return SongArranger(kMenu).Render();
}

// The 64 beats last 32 seconds at 120 beats a minute, with one chord to a bar throughout. Sharps
// are written on the notes themselves, as in F#5, because the song data names no key.
std::shared_ptr<engine::AudioClip> MusicComposer::GameSong() {
    return SongArranger(kGame).Render();
}
