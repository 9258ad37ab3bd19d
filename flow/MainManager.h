#pragma once

#include <string_view>

#include "core/Singleton.h"

// Runs the start-up sequence in the initialisation scene: initialises the managers in their fixed
// order, then opens the menu.
class MainManager : public Singleton<MainManager> {
public:
    void Start() override;

    // Asks for a full-screen advertisement, unless advertisements are disabled. Reports whether
    // one was requested.
    bool ShowAd();
    int AdsRequested() const { return adsRequested; }
    // The full-screen ad network's state, reported as text.
    void OnAdEvent(std::string_view text);

private:
    int adsRequested = 0;
};
