#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

namespace {
// Enabled listeners in the order they were enabled. Refs, so a listener torn down without its
// hooks (engine shutdown) simply drops out.
std::vector<Ref<AudioListener>>& Enabled() {
    static std::vector<Ref<AudioListener>> listeners;
    return listeners;
}
}  // namespace

AudioListener* AudioListener::Current() {
    auto& listeners = Enabled();
    std::erase_if(listeners, [](const Ref<AudioListener>& l) { return !l; });
    return listeners.empty() ? nullptr : listeners.back().Get();
}

void AudioListener::OnEnable() {
    Enabled().push_back(this);
}

void AudioListener::OnDisable() {
    auto& listeners = Enabled();
    std::erase_if(listeners, [this](const Ref<AudioListener>& l) { return !l || l.Get() == this; });
}

}  // namespace engine
