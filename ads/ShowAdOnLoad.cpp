/*
 * Runs a short countdown in unscaled time and logs its start and end: Begin fills waitLeft and
 * Update takes each frame's time off it.
 */
#include "ads/ShowAdOnLoad.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"

std::string ShowAdOnLoad::Zone() const {
    return zoneID.empty() ? "the default ad placement zone" : zoneID;
}

void ShowAdOnLoad::Begin() {
    _startTime = engine::Time::unscaledTime();
    engine::Log::Info("Ads: waiting for " + Zone() + " since " + std::to_string(_startTime) + " s");
    // Real time: the game is often paused while this runs (the loading screen).
    waitLeft = yieldTime;
}

void ShowAdOnLoad::Update() {
    // Below zero means idle, so the end is logged once per run; exactly zero still counts as
    // running.
    if (waitLeft < 0.0f) {
        return;
    }
    waitLeft -= engine::Time::unscaledDeltaTime();
    if (waitLeft < 0.0f) {
        const float now = engine::Time::unscaledTime();
        engine::Log::Info("Ads: advertisements for " + Zone() + " are ready after " +
                          std::to_string(now - _startTime) + " s");
    }
}
