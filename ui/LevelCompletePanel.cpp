#include "ui/LevelCompletePanel.h"

#include "core/NumberFormat.h"
#include "flow/SaveScore.h"

namespace Bus_UI {

void LevelCompletePanel::SetLevelCompleteScreen(int32_t amountOfPassengers, int32_t feeEarned,
                                                float happinessMultiplier,
                                                int32_t totalPenaltyOrBonus, int32_t totalGold) {
    if (amountOfPassengerText) {
        amountOfPassengerText->text = std::to_string(amountOfPassengers);
    }
    if (feeEarnedText) {
        feeEarnedText->text = std::to_string(feeEarned);
    }
    if (happinessBonusText) {
        happinessBonusText->text = HappinessBonusText(happinessMultiplier);
    }
    const bool isPenalty = totalPenaltyOrBonus < 0;
    if (penaltyOrBonusText) {
        penaltyOrBonusText->text = isPenalty ? "Driving Penalty" : "Driving Bonus";
    }
    if (totalPenaltyOrBonusText) {
        totalPenaltyOrBonusText->color = (isPenalty ? penalty : bonus).ToVec4();
        totalPenaltyOrBonusText->text =
            (isPenalty ? "" : "+") + std::to_string(totalPenaltyOrBonus);
    }
    SetTotalGoldAmount(totalGold);
}

void LevelCompletePanel::SetTotalGoldAmount(int32_t totalGold) {
    currentGold = totalGold;
    if (totalGoldEarnedText) {
        totalGoldEarnedText->text = std::to_string(totalGold);
    }
}

void LevelCompletePanel::onRVAdCreditedEvent(const std::string& obj) {
    SaveScore* save = SaveScore::Instance();
    save->AddMoney(currentGold);
    SetTotalGoldAmount(SaveScore::SaturatingAdd(currentGold, currentGold));
}

std::string LevelCompletePanel::HappinessBonusText(float happinessMultiplier) {
    // Worked from the multiplier as it was authored (0.8, not 0.800000011920929), so a band of
    // 0.8 reads -20% rather than -19.999998%.
    const float p =
        static_cast<float>((NumberFormat::DecimalValue(happinessMultiplier) - 1.0) * 100.0);
    std::string text = p > 0.0f ? "+" : "";
    text += NumberFormat::General(p);
    if (p != 0.0f) {
        text += "%";
    }
    return text;
}

}  // namespace Bus_UI
