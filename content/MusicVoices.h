#pragma once

class SoundBuffer;
class SynthNoise;

// The instruments of the songs. Each adds one note or hit into a buffer at a frame; pitched
// voices take the note's Hz and the seconds it is held (its release rings on after), and all take
// a level and a pan (-1 left .. 1 right).
class MusicVoices {
public:
    using Pitched = void (*)(SoundBuffer& out, int at, float hz, float held, float level,
                             float pan);
    using Struck = void (*)(SoundBuffer& out, int at, float level, SynthNoise& noise, float pan);

    // A mellow electric piano: a sine bell whose brightness fades as the note rings.
    static void ElectricPiano(SoundBuffer& out, int at, float hz, float held, float level,
                              float pan);
    // A soft vibraphone-like bar with a slow shimmer.
    static void Mallet(SoundBuffer& out, int at, float hz, float held, float level, float pan);
    // A round, warm bass.
    static void RoundBass(SoundBuffer& out, int at, float hz, float held, float level, float pan);
    // A bright pulse lead, its filter opening on each note, with vibrato on held ones.
    static void PulseLead(SoundBuffer& out, int at, float hz, float held, float level, float pan);
    // A plucked synth bass with a snap at the start.
    static void PluckBass(SoundBuffer& out, int at, float hz, float held, float level, float pan);
    // A short, bright chord stab.
    static void Stab(SoundBuffer& out, int at, float hz, float held, float level, float pan);

    static void Kick(SoundBuffer& out, int at, float level, SynthNoise& noise, float pan);
    static void Snare(SoundBuffer& out, int at, float level, SynthNoise& noise, float pan);
    // A closed hi-hat.
    static void Hat(SoundBuffer& out, int at, float level, SynthNoise& noise, float pan);
    // A soft shaker, gentler than the hat.
    static void Shaker(SoundBuffer& out, int at, float level, SynthNoise& noise, float pan);
};
