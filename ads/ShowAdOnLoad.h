#pragma once

#include <string>

#include "engine/object/Component.h"

// Starts the video network's placement: notes when the scene loaded and, a moment later, that
// the placement's advertisements are ready. It shows nothing itself.
class ShowAdOnLoad : public engine::ComponentBase<ShowAdOnLoad> {
public:
    std::string zoneID;  // empty: the default placement
    bool useTimeout = true;
    float timeoutDuration = 15.0f;
    float yieldTime = 0.5f;

    // Runs the routine; a run under way starts over.
    void Begin();
    bool Running() const { return waitLeft >= 0.0f; }
    // The placement the routine speaks of.
    std::string Zone() const;

    void Update() override;

private:
    float _startTime = 0.0f;
    float waitLeft = -1.0f;
};
