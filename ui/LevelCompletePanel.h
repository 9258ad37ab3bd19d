#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "ui/Panel.h"

namespace Bus_UI {

// The result of a completed level: passengers, fares, the happiness bonus, the driving bonus or
// penalty and the gold paid. The level handler fills it once, when the level ends.
class LevelCompletePanel : public engine::ComponentBase<LevelCompletePanel, Panel> {
public:
    LevelCompletePanel() { myType = TypeOfPanel::GAME_SCREEN_WIN; }

    engine::Ref<engine::Text> amountOfPassengerText;
    engine::Ref<engine::Text> feeEarnedText;
    engine::Ref<engine::Text> happinessBonusText;
    engine::Ref<engine::Text> penaltyOrBonusText;
    engine::Ref<engine::Text> totalPenaltyOrBonusText;
    engine::Ref<engine::Text> totalGoldEarnedText;
    engine::Color bonus = engine::Color::Green;
    engine::Color penalty = engine::Color::Red;
    int32_t currentGold = 0;  // the total shown last

    void SetLevelCompleteScreen(int32_t amountOfPassengers, int32_t feeEarned,
                                float happinessMultiplier, int32_t totalPenaltyOrBonus,
                                int32_t totalGold);
    void SetTotalGoldAmount(int32_t totalGold);
    // A watched reward video pays the level's gold once more, and the total shows double.
    // Nothing sends it yet; `obj` is whatever the video service reports and is not read.
    void onRVAdCreditedEvent(const std::string& obj);

    // The happiness bonus as the panel words it: 1.25 reads "+25%", 0.8 "-20%", 1 "0".
    static std::string HappinessBonusText(float happinessMultiplier);
};

}  // namespace Bus_UI
