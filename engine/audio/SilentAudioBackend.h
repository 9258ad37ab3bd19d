#pragma once

#include <memory_resource>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing but keeps time like a device would: a voice advances by the frame time times its
// pitch and a non-looping one stops at the end of its clip. Games and tests behave the same with
// and without a sound card.
class SilentAudioBackend final : public AudioBackend {
public:
    bool hasDevice() const override { return false; }
    Voice Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void Apply(Voice voice, const VoiceSettings& settings) override;
    void SetPaused(Voice voice, bool paused) override;
    void Stop(Voice voice) override;
    VoiceState State(Voice voice) const override;
    float Time(Voice voice) const override;
    void SetListener(const glm::vec3& position, const glm::quat& rotation) override {}
    void Update(float deltaSeconds) override;
    int voiceCount() const override { return static_cast<int>(voices_.size()); }

private:
    struct VoiceData {
        double length = 0.0;
        double position = 0.0;  // seconds into the clip
        VoiceSettings settings;
        long startFrame = 0;  // a voice started during a frame does not age in that frame
        bool paused = false;
        bool finished = false;
    };
    const VoiceData* Find(Voice voice) const;

    // Every sound played is an entry: they come from a pool that keeps the ones handed back.
    std::pmr::unsynchronized_pool_resource voiceNodes_;
    std::pmr::unordered_map<Voice, VoiceData> voices_{&voiceNodes_};
    Voice next_ = 1;
};

}  // namespace engine
