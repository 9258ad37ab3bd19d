#pragma once

#include <cstdint>
#include <vector>

namespace engine {
struct Sprite;
}

// The happiness and gold consequences of a level. Penalties are positive magnitudes that play
// subtracts. Authored once and shared by every level that names it.
class Difficulty {
public:
    // One happiness band: from HappinessBorder upwards, fares are multiplied by the multiplier.
    class HappinessLevel {
    public:
        const engine::Sprite* happinessIcon = nullptr;
        float happinessBorder = 0.0f;
        float happinessMultiplier = 1.0f;

        const engine::Sprite* HappinessIcon() const { return happinessIcon; }
        float HappinessBorder() const { return happinessBorder; }
        float HappinessMultiplier() const { return happinessMultiplier; }
    };

    int32_t goldPenaltyForRidingThroughRedLight = 0;
    float happinessPenaltyForRidingThroughRedLight = 0.0f;
    int32_t goldPenaltyForHardBreak = 0;
    float happinessPenaltyForHardBreak = 0.0f;
    int32_t goldPenaltyForArrivingTooLate = 0;
    float happinessPenaltyForArrivingTooLate = 0.0f;
    int32_t goldRewardForArrivingInTime = 0;
    float happinessRewardForArrivingInTime = 0.0f;
    int32_t maxAmountOfMistakesAllowed = 0;
    float startingHappiness = 0.0f;
    std::vector<HappinessLevel> happinessLevels;  // highest border first

    int32_t GoldPenaltyForRidingThroughRedLight() const {
        return goldPenaltyForRidingThroughRedLight;
    }
    float HappinessPenaltyForRidingThroughRedLight() const {
        return happinessPenaltyForRidingThroughRedLight;
    }
    int32_t GoldPenaltyForHardBreak() const { return goldPenaltyForHardBreak; }
    float HappinessPenaltyForHardBreak() const { return happinessPenaltyForHardBreak; }
    int32_t GoldPenaltyForArrivingTooLate() const { return goldPenaltyForArrivingTooLate; }
    float HappinessPenaltyForArrivingTooLate() const { return happinessPenaltyForArrivingTooLate; }
    int32_t GoldRewardForArrivingInTime() const { return goldRewardForArrivingInTime; }
    float HappinessRewardForArrivingInTime() const { return happinessRewardForArrivingInTime; }
    int32_t MaxAmountOfMistakesAllowed() const { return maxAmountOfMistakesAllowed; }
    float StartingHappiness() const { return startingHappiness; }
    const std::vector<HappinessLevel>& HappinessLevels() const { return happinessLevels; }
};
