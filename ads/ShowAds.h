#pragma once

#include "engine/object/Component.h"

// Marks the save as one that shows advertisements, then, ten frames on, reads whether they are
// disabled.
class ShowAds : public engine::ComponentBase<ShowAds> {
public:
    static constexpr int kFramesBeforeReading = 10;

    bool disableAds = false;  // read after the frames
    bool Counting() const { return counting; }

    void Start() override;
    void Update() override;

private:
    bool counting = false;
    int frames = 0;
};
