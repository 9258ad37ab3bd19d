#pragma once

#include "engine/object/Component.h"

namespace engine {

// The ears of spatial sounds: the most recently enabled listener that is still enabled is the one
// heard. Flat (2D) sounds do not depend on it.
class AudioListener final : public ComponentBase<AudioListener> {
public:
    // The listener in use, or nullptr (then the ears are at the origin, facing +Z).
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
