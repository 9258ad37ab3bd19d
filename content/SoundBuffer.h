#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

// The float mix a sound is built in before it becomes a clip: voices are added into it, loops are
// closed, and the level is set once at the end.
class SoundBuffer {
public:
    // Silence: `frames` frames of one or two channels.
    SoundBuffer(int channels, int rate, int frames);

    int channels() const { return channels_; }
    int rate() const { return rate_; }
    int frames() const { return frames_; }
    // Interleaved samples.
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

    // Adds `voice(i)` at frames `at + i` for i from 0 to `count`, to every channel: to the left
    // and right of a stereo mix as `pan` says (-1 left .. 1 right, equal power). The voice is
    // asked for every i in order, as it keeps its own state, but what falls outside is dropped.
    template <class Voice>
    void Play(int at, int count, float pan, Voice&& voice);

    // Closes a loop of `loopFrames`: whatever rings past the end (tails of notes, echoes) is added
    // back onto the start, as the loop's next pass would hear it, and the buffer is cut there.
    void Fold(int loopFrames);

    float Peak() const;
    float Rms() const;
    void Scale(float gain);
    // Scales to the `peak`, or lower if that would make the RMS level louder than `maxRms`: dense
    // sounds (horns, hiss) then sit as loud as sparse ones rather than far louder.
    void Normalize(float peak, float maxRms);

    std::shared_ptr<engine::AudioClip> ToClip(const std::string& name) const;

private:
    void Add(int frame, float value, float left, float right) {
        if (frame < 0 || frame >= frames_) {
            return;
        }
        if (channels_ == 1) {
            samples_[static_cast<size_t>(frame)] += value;
        } else {
            samples_[2 * static_cast<size_t>(frame)] += value * left;
            samples_[2 * static_cast<size_t>(frame) + 1] += value * right;
        }
    }
    static void PanGains(float pan, float& left, float& right);

    int channels_;
    int rate_;
    int frames_;
    std::vector<float> samples_;
};

template <class Voice>
void SoundBuffer::Play(int at, int count, float pan, Voice&& voice) {
    float left = 1.0f;
    float right = 1.0f;
    PanGains(pan, left, right);
    for (int i = 0; i < count; ++i) {
        Add(at + i, voice(i), left, right);
    }
}
