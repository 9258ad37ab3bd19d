#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound made in code: interleaved 16-bit samples, mono or stereo, at a sample rate. Clips are
// immutable once made and shared by every source that plays them, so backends can upload each one
// once.
class AudioClip {
public:
    // Samples in -1..1 (values outside are clipped). Returns nullptr, with an error in the log,
    // when there are not 1 or 2 channels, the rate is not positive or the samples do not fill whole
    // frames.
    static std::shared_ptr<AudioClip> Create(std::string name, std::span<const float> samples,
                                             int channels, int frequency);
    static std::shared_ptr<AudioClip> CreatePcm16(std::string name,
                                                  std::span<const int16_t> samples, int channels,
                                                  int frequency);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    // Sample frames per second.
    int frequency() const { return frequency_; }
    // Sample frames (one value per channel each).
    int samples() const { return static_cast<int>(pcm_.size()) / channels_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    // Interleaved samples, as the device takes them.
    const std::vector<int16_t>& pcm() const { return pcm_; }
    // Unique for the life of the process (an address may be reused after a clip is freed).
    uint64_t serial() const { return serial_; }

private:
    AudioClip(std::string name, std::vector<int16_t> pcm, int channels, int frequency);
    static bool Valid(const std::string& name, size_t count, int channels, int frequency);

    std::string name_;
    std::vector<int16_t> pcm_;
    int channels_;
    int frequency_;
    uint64_t serial_;
};

}  // namespace engine
