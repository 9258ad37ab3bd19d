#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound through OpenAL Soft. One AL source per voice (sources are reused once stopped) and one
// AL buffer per clip, uploaded the first time the clip plays and freed once the clip is gone.
// The AL headers stay in the .cpp; the handles here are the AL integer names.
class OpenAlBackend final : public AudioBackend {
public:
    // Opens the named device (empty: the default one) and makes its context current. Returns
    // nullptr and fills `error` when there is no device to open.
    static std::unique_ptr<OpenAlBackend> Open(const std::string& deviceName, std::string* error);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    const std::string& deviceName() const { return deviceName_; }
    // Clips with an uploaded buffer.
    int bufferCount() const { return static_cast<int>(buffers_.size()); }

    bool hasDevice() const override { return true; }
    Voice Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void Apply(Voice voice, const VoiceSettings& settings) override;
    void SetPaused(Voice voice, bool paused) override;
    void Stop(Voice voice) override;
    VoiceState State(Voice voice) const override;
    float Time(Voice voice) const override;
    void SetListener(const glm::vec3& position, const glm::quat& rotation) override;
    void Update(float deltaSeconds) override;
    int voiceCount() const override { return static_cast<int>(voices_.size()); }

private:
    struct VoiceData {
        unsigned source = 0;
        std::shared_ptr<const AudioClip> clip;  // keeps the buffer's clip alive while it plays
    };
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };

    OpenAlBackend() = default;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    unsigned TakeSource();
    void FreeBuffersOfDeadClips();

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    std::string deviceName_;
    // Every sound played is an entry: they come from a pool that keeps the ones handed back.
    std::pmr::unsynchronized_pool_resource voiceNodes_;
    std::pmr::unordered_map<Voice, VoiceData> voices_{&voiceNodes_};
    std::unordered_map<uint64_t, CachedBuffer> buffers_;  // by clip serial
    std::vector<unsigned> idleSources_;
    Voice next_ = 1;
    bool warnedNoSource_ = false;
};

}  // namespace engine
