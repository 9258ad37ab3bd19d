#pragma once

#include "engine/object/Component.h"

// The controls' way to the video network.
class AdHandle : public engine::ComponentBase<AdHandle> {
public:
    void ShowRewarded();
    void ShowInst();
    // There is no banner placement; kept for the controls that call them.
    void ShowBanner() {}
    void DestroyBanner() {}
};
