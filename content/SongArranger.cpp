#include "content/SongArranger.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <future>
#include <string>
#include <string_view>
#include <thread>

#include "content/OnePole.h"
#include "content/SoundBuffer.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace {

constexpr int kRate = SongArranger::kRate;
// The mix's peak: -6 dBFS, leaving the effects room above the music.
constexpr float kPeak = 0.5f;
// Room after a note's held length for its release; what stays silent is cut off again.
constexpr int kReleaseFrames = 2 * kRate;
// The drums' longest ring.
constexpr int kHitFrames = kRate;
// Bars mixed together on one thread.
constexpr int kSectionBars = 2;

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::string_view part : Split(text, ' ')) {
        if (!part.empty()) {
            words.push_back(part);
        }
    }
    return words;
}

// "C" .. "B" with an optional '#' or 'b': the pitch class, taken off the front of `text`; -1
// when it is not one.
int PitchClass(std::string_view& text) {
    constexpr std::array<int, 7> kLetters{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') {
        return -1;
    }
    int pitch = kLetters[static_cast<size_t>(text[0] - 'A')];
    text.remove_prefix(1);
    if (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
        pitch += text[0] == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    return (pitch + 12) % 12;
}

// A note name ("F#5") as a MIDI number; -1 when it is not one.
int MidiNote(std::string_view text) {
    const int pitch = PitchClass(text);
    if (pitch < 0 || text.size() != 1 || !std::isdigit(static_cast<unsigned char>(text[0]))) {
        return -1;
    }
    return 12 * (text[0] - '0' + 1) + pitch;
}

float Hz(int midi) {
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

// A note of `pitch` class in the octave that starts at `lowest`.
int InRange(int pitch, int lowest) {
    return lowest + ((pitch - lowest) % 12 + 12) % 12;
}

float Strength(char digit) {
    return static_cast<float>(digit - '0') / 9.0f;
}

}  // namespace

SongArranger::SongArranger(const Song& song)
    : song_(song),
      framesPerBeat_(static_cast<int>(std::lround(60.0f * kRate / song.bpm))),
      timing_(song.seed) {
    ReadChords();
    for (int bar = 0; bar < static_cast<int>(bars_.size()); ++bar) {
        ReadComp(bar);
        ReadBass(bar);
        ReadKit(bar, bar % 8 == 7 ? song.fill : song.groove);
    }
    ReadMelody();
}

void SongArranger::ReadChords() {
    struct Quality {
        std::string_view suffix;
        std::vector<int> intervals;
    };
    const std::array<Quality, 7> qualities{{
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"6", {0, 4, 7, 9}},
        {"sus4", {0, 5, 7}},
    }};
    for (std::string_view bar : Split(song_.chords, '|')) {
        std::vector<Chord> chords;
        for (std::string_view name : Words(bar)) {
            std::string_view rest = name;
            const int root = PitchClass(rest);
            const auto quality = std::find_if(qualities.begin(), qualities.end(),
                                              [&](const Quality& q) { return q.suffix == rest; });
            if (root < 0 || quality == qualities.end()) {
                engine::Log::Warning(std::string(song_.name) + ": unknown chord '" +
                                     std::string(name) + "', played as C");
                chords.push_back({0, {0, 4, 7}});
            } else {
                chords.push_back({root, quality->intervals});
            }
        }
        if (chords.empty()) {
            chords.push_back({0, {0, 4, 7}});
        }
        bars_.push_back(std::move(chords));
    }
    loopFrames_ = static_cast<int>(bars_.size()) * kBeatsPerBar * framesPerBeat_;
}

template <class Play>
void SongArranger::Walk(std::string_view pattern, int bar, Play&& play) const {
    const auto steps = static_cast<int>(pattern.size());
    const float stepBeats = static_cast<float>(kBeatsPerBar) / static_cast<float>(steps);
    int start = -1;
    char token = '.';
    const Chord* chord = nullptr;
    const auto close = [&](int end) {
        if (start >= 0) {
            play(start, end - start, token, *chord);
        }
        start = -1;
    };
    for (int step = 0; step < steps; ++step) {
        const char c = pattern[static_cast<size_t>(step)];
        const Chord& here = ChordAt(bar, static_cast<float>(step) * stepBeats);
        if (c == '.') {
            close(step);
        } else if (c != '-' || (start >= 0 && !(here == *chord))) {
            close(step);
            start = step;
            token = c == '-' ? token : c;
            chord = &here;
        }
    }
    close(steps);
}

void SongArranger::ReadComp(int bar) {
    const float stepBeats = kBeatsPerBar / static_cast<float>(song_.comp.size());
    Walk(song_.comp, bar, [&](int step, int length, char token, const Chord& chord) {
        const int at = FrameOf(bar, static_cast<float>(step) * stepBeats);
        const auto count = static_cast<float>(chord.intervals.size());
        for (size_t i = 0; i < chord.intervals.size(); ++i) {
            const int midi = InRange(chord.root, 53) + chord.intervals[i];
            // Spread across the stereo field, low notes left.
            const float pan = -0.4f + 0.8f * static_cast<float>(i) / std::max(1.0f, count - 1.0f);
            const float level = song_.chordLevel * Strength(token) * timing_.Uniform(0.9f, 1.0f);
            AddNote(Part::Chords, midi, bar, at + Late(), length * stepBeats, level, pan);
        }
    });
}

void SongArranger::ReadBass(int bar) {
    const float stepBeats = kBeatsPerBar / static_cast<float>(song_.bass.size());
    Walk(song_.bass, bar, [&](int step, int length, char token, const Chord& chord) {
        const int root = InRange(chord.root, 40);
        const int midi = token == 'O' ? root + 12 : token == '5' ? root + 7 : root;
        // Slightly detached, as a bass player lifts between notes.
        AddNote(Part::Bass, midi, bar, FrameOf(bar, static_cast<float>(step) * stepBeats),
                length * stepBeats * 0.92f, song_.bassLevel, 0.0f);
    });
}

void SongArranger::ReadKit(int bar, const Song::Drums& drums) {
    const auto read = [&](std::string_view pattern, MusicVoices::Struck voice, float level,
                          float pan, bool loose) {
        const float stepBeats = kBeatsPerBar / static_cast<float>(pattern.size());
        for (size_t step = 0; step < pattern.size(); ++step) {
            if (std::isdigit(static_cast<unsigned char>(pattern[step]))) {
                const int at = FrameOf(bar, static_cast<float>(step) * stepBeats);
                hits_.push_back(
                    {voice, bar, at + (loose ? Late() : 0), level * Strength(pattern[step]), pan});
            }
        }
    };
    // Kick and snare on the grid; the hats a little loose, as played by hand.
    read(drums.kick, MusicVoices::Kick, song_.kickLevel, 0.0f, false);
    read(drums.snare, MusicVoices::Snare, song_.snareLevel, 0.1f, false);
    read(drums.hat, song_.hatVoice, song_.hatLevel, 0.35f, true);
}

void SongArranger::ReadMelody() {
    int note = -1;
    int startBar = 0;
    int startFrame = 0;
    float held = 0.0f;
    const auto close = [&]() {
        if (note >= 0) {
            AddNote(Part::Lead, note, startBar, startFrame, held * 0.95f, song_.leadLevel, 0.0f);
        }
        note = -1;
    };
    const std::vector<std::string_view> bars = Split(song_.melody, '|');
    for (size_t bar = 0; bar < bars.size(); ++bar) {
        const std::vector<std::string_view> steps = Words(bars[bar]);
        const float stepBeats =
            kBeatsPerBar / static_cast<float>(std::max<size_t>(1, steps.size()));
        for (size_t step = 0; step < steps.size(); ++step) {
            if (steps[step] == "-") {
                held += stepBeats;
                continue;
            }
            close();
            if (steps[step] == ".") {
                continue;
            }
            note = MidiNote(steps[step]);
            if (note < 0) {
                engine::Log::Warning(std::string(song_.name) + ": unknown note '" +
                                     std::string(steps[step]) + "'");
            }
            startBar = static_cast<int>(bar);
            startFrame = FrameOf(startBar, static_cast<float>(step) * stepBeats);
            held = stepBeats;
        }
    }
    close();
}

void SongArranger::AddNote(Part part, int midi, int bar, int frame, float heldBeats, float level,
                           float pan) {
    // No note is held past a bar: mixing relies on nothing ringing longer than a section.
    const float beats = std::min(heldBeats, static_cast<float>(kBeatsPerBar));
    const int held = static_cast<int>(std::lround(beats * static_cast<float>(framesPerBeat_)));
    const auto same = std::find_if(sounds_.begin(), sounds_.end(), [&](const Sound& s) {
        return s.part == part && s.midi == midi && s.held == held;
    });
    const auto sound = static_cast<size_t>(same - sounds_.begin());
    if (same == sounds_.end()) {
        sounds_.push_back({part, midi, held});
    }
    notes_.push_back({sound, bar, frame, level, pan});
}

std::vector<std::vector<float>> SongArranger::RenderSounds() const {
    std::vector<std::vector<float>> rendered(sounds_.size());
    const auto render = [&](size_t first, size_t step) {
        for (size_t i = first; i < sounds_.size(); i += step) {
            const Sound& sound = sounds_[i];
            const MusicVoices::Pitched voice = sound.part == Part::Chords ? song_.chordVoice
                                               : sound.part == Part::Lead ? song_.leadVoice
                                                                          : song_.bassVoice;
            SoundBuffer note(1, kRate, sound.held + kReleaseFrames);
            voice(note, 0, Hz(sound.midi), static_cast<float>(sound.held) / kRate, 1.0f, 0.0f);
            std::vector<float>& samples = note.samples();
            const auto end =
                std::find_if(samples.rbegin(), samples.rend(), [](float s) { return s != 0.0f; });
            samples.resize(static_cast<size_t>(samples.rend() - end));
            rendered[i] = std::move(samples);
        }
    };
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<std::future<void>> running;
    for (size_t t = 1; t < threads; ++t) {
        running.push_back(std::async(std::launch::async, render, t, threads));
    }
    render(0, threads);
    for (std::future<void>& task : running) {
        task.get();
    }
    return rendered;
}

std::shared_ptr<engine::AudioClip> SongArranger::Render() const {
    SoundBuffer mix(2, kRate, 0);
    {
        // Each stage's buffers go as soon as the next has what it needs: a song's floats are
        // several times the size of its clip.
        SoundBuffer lead = MixAll(mix);
        mix.Fold(loopFrames_);
        lead.Fold(loopFrames_);
        AddWithEcho(mix, lead);
    }
    mix.Normalize(kPeak, 1.0f);
    return mix.ToClip(std::string(song_.name));
}

SoundBuffer SongArranger::MixAll(SoundBuffer& mix) const {
    const std::vector<std::vector<float>> sounds = RenderSounds();
    const int sections = (static_cast<int>(bars_.size()) + kSectionBars - 1) / kSectionBars;
    // How far past its section's end anything rings, and past the loop's end.
    int overhang = kHitFrames;
    int frames = loopFrames_ + kHitFrames;
    for (const Note& note : notes_) {
        const int end = note.frame + static_cast<int>(sounds[note.sound].size());
        const int sectionEnd = FrameOf(note.bar / kSectionBars * kSectionBars + kSectionBars, 0.0f);
        overhang = std::max(overhang, end - sectionEnd);
        frames = std::max(frames, end);
    }
    mix = SoundBuffer(2, kRate, frames);
    SoundBuffer lead(1, kRate, frames);
    // The sections are mixed on threads of their own: first every even section at once, then
    // every odd one. While nothing rings on for a whole section, sections mixed at the same time
    // never touch the same samples; otherwise they are mixed one after another.
    const bool apart = overhang < kSectionBars * kBeatsPerBar * framesPerBeat_;
    for (int parity = 0; parity < 2; ++parity) {
        std::vector<std::future<void>> running;
        for (int section = parity; section < sections; section += 2) {
            if (apart) {
                running.push_back(std::async(
                    std::launch::async, [&, section] { MixSection(section, sounds, mix, lead); }));
            } else {
                MixSection(section, sounds, mix, lead);
            }
        }
        for (std::future<void>& task : running) {
            task.get();
        }
    }
    return lead;
}

void SongArranger::MixSection(int section, const std::vector<std::vector<float>>& sounds,
                              SoundBuffer& mix, SoundBuffer& lead) const {
    const int first = section * kSectionBars;
    const int last = first + kSectionBars;
    for (const Note& note : notes_) {
        if (note.bar < first || note.bar >= last) {
            continue;
        }
        const std::vector<float>& sound = sounds[note.sound];
        SoundBuffer& out = sounds_[note.sound].part == Part::Lead ? lead : mix;
        out.Play(note.frame, static_cast<int>(sound.size()), note.pan,
                 [&](int i) { return note.level * sound[static_cast<size_t>(i)]; });
    }
    // Each section's drums draw their noise from its own seed, so the song does not depend on
    // which thread runs first.
    SynthNoise noise(song_.seed * 7919u + static_cast<uint32_t>(section));
    for (const Hit& hit : hits_) {
        if (hit.bar >= first && hit.bar < last) {
            hit.voice(mix, hit.frame, hit.level, noise, hit.pan);
        }
    }
}

// The tune in the middle, and its echo bouncing left and right. The tune has already been
// folded, so it is one exact period: an echo that would fall before the start is taken from the
// end, as the previous pass would have left it.
void SongArranger::AddWithEcho(SoundBuffer& mix, SoundBuffer& lead) const {
    std::vector<float>& tune = lead.samples();
    const int frames = loopFrames_;
    std::vector<float>& out = mix.samples();
    for (int i = 0; i < frames; ++i) {
        out[2 * static_cast<size_t>(i)] += tune[static_cast<size_t>(i)];
        out[2 * static_cast<size_t>(i) + 1] += tune[static_cast<size_t>(i)];
    }
    // The echo is duller than the tune, as a room's reflections are. The filter first hears the
    // loop's last second, so it enters the start as the end leaves it.
    OnePole dull(kRate, 2500.0f);
    for (int i = std::max(0, frames - kRate); i < frames; ++i) {
        dull.LowPass(tune[static_cast<size_t>(i)]);
    }
    for (float& s : tune) {
        s = dull.LowPass(s);
    }
    const int delay = static_cast<int>(std::lround(song_.echoBeats * framesPerBeat_));
    float gain = song_.echoLevel;
    for (int tap = 1; delay > 0 && gain > 0.01f && tap * delay < frames; ++tap) {
        const size_t channel = tap % 2 == 1 ? 0 : 1;
        const int shift = tap * delay;
        for (int i = 0; i < frames; ++i) {
            const int from = i >= shift ? i - shift : i - shift + frames;
            out[2 * static_cast<size_t>(i) + channel] += gain * tune[static_cast<size_t>(from)];
        }
        gain *= song_.echoFeedback;
    }
}

int SongArranger::FrameOf(int bar, float beat) const {
    return static_cast<int>(std::lround((static_cast<float>(bar * kBeatsPerBar) + beat) *
                                        static_cast<float>(framesPerBeat_)));
}

const SongArranger::Chord& SongArranger::ChordAt(int bar, float beat) const {
    const std::vector<Chord>& chords = bars_[static_cast<size_t>(bar)];
    const auto index = static_cast<size_t>(beat / kBeatsPerBar * static_cast<float>(chords.size()));
    return chords[std::min(index, chords.size() - 1)];
}

// A few milliseconds late, never early: played by hand, and never before the loop's start.
int SongArranger::Late() {
    return static_cast<int>(timing_.Uniform(0.0f, 0.002f) * kRate);
}
