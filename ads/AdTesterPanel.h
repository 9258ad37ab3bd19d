#pragma once

#include "engine/object/Component.h"

// The advertising test panel: one button per source, each choosing the source and asking for an
// advertisement, and one that asks without choosing. Built only when the game is started with
// the tester asked for.
class AdTesterPanel : public engine::ComponentBase<AdTesterPanel> {
public:
    static inline bool wanted = false;

    // The buttons in the panel's order: first network, video network, own promotion,
    // promotion page, second network.
    static constexpr int kSources[] = {1, 2, 3, 5, 4};

    // change_priority(priority), then LoadAd().
    void Choose(int priority);
    // LoadAd() alone.
    void LoadOnly();
};
