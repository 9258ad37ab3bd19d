#pragma once

#include "core/Singleton.h"

// Runs the start-up sequence in the initialisation scene: initialises the managers in their fixed
// order, then opens the menu.
class MainManager : public Singleton<MainManager> {
public:
    void Start() override;

    // Asks for a full-screen advertisement. Reports whether one was requested.
    bool ShowAd();
    int AdsRequested() const { return adsRequested; }

private:
    int adsRequested = 0;
};
