#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ads/AdCard.h"
#include "ads/AdSource.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// The advertising source of this build: every placement is served by the game's own card,
// promoting the game's other buses and routes. Installs itself as the current source while it
// lives.
class LocalAdSource : public engine::ComponentBase<LocalAdSource>, public AdSource {
public:
    engine::Ref<AdCard> card;
    // What the cards promote, taken in turn.
    std::vector<AdCard::Content> promotions;
    // A full-screen placement shown is not ready again for this long (real seconds), so the
    // player is not met by the same advertisement at every loading screen. The rewarded video,
    // which the player asks for, is always ready.
    float reloadSeconds = 120.0f;

    bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement, ResultHandler onResult) override;
    bool IsShowing() const override;

    void Awake() override;
    void OnDestroy() override;

    static bool IsKnownPlacement(std::string_view placement);

private:
    AdCard::Content NextPromotion(std::string_view placement);

    size_t nextPromotion = 0;
    std::unordered_map<std::string, double> readyAgainAt;
};
