#include "level/LevelHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/AudioManager.h"
#include "core/EventSystem.h"
#include "core/events/RequestSwitchPanelEvent.h"
#include "core/events/ThroughRedLightEvent.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/StoreBatch.h"
#include "engine/time/Time.h"
#include "flow/GameManager.h"
#include "flow/SaveScore.h"
#include "level/CarController.h"
#include "level/PenaltyRewardHandler.h"
#include "missions/MissionManager.h"
#include "ui/DashboardUIHandler.h"
#include "ui/LevelCompletePanel.h"

// Scoring: the clocks, braking, red lights, penalties and rewards, happiness, gold, and the end
// of the level with its pay, progress and result screen.

using Bus_UI::TypeOfPanel;
using Quorvane::Events::EventSystem;

void LevelHandler::UpdateLevelTime() {
    if (SaveScore::Instance()->ThePopUpState() != SaveScore::PopUpState::NoPopUp ||
        currentLevelPart == nullptr) {
        return;
    }
    const float before = currentLevelPart->TimeForThisLevelPart;
    const float dt = engine::Time::deltaTime();
    currentLevelPart->TimeForThisLevelPart -= dt;
    totalTimeForLevel -= dt;
    UpdateLevelTimeText(currentLevelPart->TimeForThisLevelPart);
    if (before >= 0.0f && currentLevelPart->TimeForThisLevelPart < 0.0f && currentDifficulty) {
        RewardPlayer(-currentDifficulty->HappinessPenaltyForArrivingTooLate(),
                     -static_cast<float>(currentDifficulty->GoldPenaltyForArrivingTooLate()),
                     "Out of time!");
    }
}

void LevelHandler::UpdateBrake() {
    // Passengers feel a brake only while the bus moves faster than walking pace (1.5 m/s, 4.5 on
    // `speed`, which is m/s x 3): holding the bus still on the brake or the handbrake is no jolt.
    constexpr float kWalkingPace = 4.5f;
    const bool moving = theCarController && theCarController->speed > kWalkingPace;
    const float b = moving ? theCarController->brakeLevel() : 0.0f;
    const float dt = engine::Time::deltaTime();
    if (b > 0.3f && b < 2.0f) {
        brakeLevel += b * dt;
    } else {
        brakeLevel -= dt;
        if (brakeLevel <= 0.0f) {
            brakeLevel = 0.0f;
            brakePenaltyReceived = false;
        }
    }
    if (brakeLevel >= maxBrakeLevel && !brakePenaltyReceived && currentDifficulty) {
        brakePenaltyReceived = true;
        RewardPlayer(-currentDifficulty->HappinessPenaltyForHardBreak(),
                     -static_cast<float>(currentDifficulty->GoldPenaltyForHardBreak()),
                     "Hard Brake!");
    }
    if (theDashboardHandler) {
        theDashboardHandler->UpdateBrakePointer(0.0f, maxBrakeLevel, brakeLevel);
    }
}

void LevelHandler::UpdateKM() {
    if (theDashboardHandler && theCarController) {
        theDashboardHandler->UpdateDashBoardKMPerHour(theCarController->speed);
    }
}

void LevelHandler::HandleThroughLightEvent(ThroughRedLightEvent&) {
    if (currentLevelPart == nullptr || currentDifficulty == nullptr) {
        return;
    }
    RewardPlayer(-currentDifficulty->HappinessPenaltyForRidingThroughRedLight(),
                 -static_cast<float>(currentDifficulty->GoldPenaltyForRidingThroughRedLight()),
                 "Red Light!");
}

void LevelHandler::RewardPlayer(float happinessReward, float goldReward,
                                const std::string& popUpText) {
    if (goldReward < 0.0f) {
        ++totalAmountOfMistakes;
        totalPenaltyAmount += std::fabs(goldReward);
    } else {
        totalGoldBonusAmount += goldReward;
    }
    if (happinessReward < 0.0f) {
        AudioManager::Instance()->PlayAudienceScreamSound();
    }
    currentHappiness += happinessReward;
    if (thePenaltyRewardHandler) {
        thePenaltyRewardHandler->ShowPopUpText(popUpText, static_cast<int32_t>(goldReward));
    }
    UpdateGoldEarned();
    RecalculateHappinessLevel();
    if (goldReward < 0.0f && currentDifficulty != nullptr &&
        totalAmountOfMistakes > currentDifficulty->MaxAmountOfMistakesAllowed() &&
        currentLevelState != LevelState::FinishedLevel && currentLevel) {
        EndLevel(true);
    }
}

void LevelHandler::RecalculateHappinessLevel() {
    if (currentDifficulty == nullptr) {
        return;
    }
    const auto& bands = currentDifficulty->HappinessLevels();
    const auto band = std::find_if(bands.begin(), bands.end(), [this](const auto& candidate) {
        return candidate.HappinessBorder() <= currentHappiness;
    });
    // No band reached keeps the one there is.
    if (band == bands.end() || &*band == currentHappinessLevel) {
        return;
    }
    currentHappinessLevel = &*band;
    if (theDashboardHandler) {
        theDashboardHandler->UpdateHappinessIcon(*band);
    }
}

int32_t LevelHandler::GoldEarned() const {
    const float fares = static_cast<float>(feePerPassenger * totalAmountOfPassengersTransported);
    return static_cast<int32_t>(totalGoldBonusAmount + (fares - totalPenaltyAmount));
}

void LevelHandler::UpdateGoldEarned() {
    if (theDashboardHandler) {
        theDashboardHandler->UpdateGold(GoldEarned());
    }
}

void LevelHandler::ChangePassengerAmount(int32_t increase) {
    if (increase > 0) {
        totalAmountOfPassengersTransported += increase;
    }
    currentAmountOfPassengers += increase;
    UpdateGoldEarned();
    if (theDashboardHandler) {
        theDashboardHandler->UpdatePassengerCounter(currentAmountOfPassengers);
    }
}

void LevelHandler::UpdateLevelTimeText(float time) {
    if (theDashboardHandler) {
        theDashboardHandler->UpdateTimeRemainingCounter(time);
    }
}

void LevelHandler::EndLevel(bool lost) {
    // The result screen stays as it is: no clock, no braking, no stop count behind it.
    currentLevelState = LevelState::FinishedLevel;
    doorsLessonPending = false;
    if (theCarController && theCarController->rigid) {
        theCarController->rigid->isKinematic = true;
    }
    MissionManager* missions = MissionManager::Instance();
    if (lost) {
        // Too many mistakes: nothing is paid, unlocked or saved; the next attempt may win the
        // missions this one failed.
        missions->ResetMissionsCompletion();
        EventSystem::Instance().Raise(
            Bus_UI::RequestSwitchPanelEvent(TypeOfPanel::GAME_SCREEN_LOSE, false));
        return;
    }
    if (theDashboardHandler) {
        theDashboardHandler->UpdateBusStops(0);
    }
    // Mission rewards, the level's gold and its progress are one decision: saved together.
    engine::StoreBatch batch = SaveScore::Instance()->Batch();
    if (currentLevelIsLastLevel) {
        CheckMissions(Mission::CheckTime::CheckAtEndOfLevelPack, true, true);
    }
    CheckMissions(Mission::CheckTime::CheckAtEndOfLevel, true, currentLevelIsLastLevel);
    AudioManager::Instance()->PlayLevelCompleteSound();
    const float m = HappinessMultiplier();
    const int32_t gold = TotalGold(m);
    SaveProgressAndPay(gold);
    // The counters of unfinished missions (levels finished so far) would otherwise reach the
    // save only with the next completion or daily offer, and a quit would lose them.
    SaveScore::Instance()->SaveMissionData();
    batch.Commit();
    EventSystem::Instance().Raise(
        Bus_UI::RequestSwitchPanelEvent(TypeOfPanel::GAME_SCREEN_WIN, false));
    if (theLevelCompletePanel) {
        theLevelCompletePanel->SetLevelCompleteScreen(
            totalAmountOfPassengersTransported,
            feePerPassenger * totalAmountOfPassengersTransported, m,
            static_cast<int32_t>(totalGoldBonusAmount - totalPenaltyAmount), gold);
    }
    missions->ResetMissionsCompletion();
}

void LevelHandler::CheckMissions(Mission::CheckTime checkTime, bool justFinishedLevel,
                                 bool justFinishedLevelPack) {
    // Truncated toward zero; held to the integer's range first (a float beyond it, or NaN, has
    // no int32 value).
    const auto cut = [](float value) {
        if (std::isnan(value)) {
            return 0;
        }
        const double held = std::clamp(static_cast<double>(value),
                                       static_cast<double>(std::numeric_limits<int32_t>::min()),
                                       static_cast<double>(std::numeric_limits<int32_t>::max()));
        return static_cast<int32_t>(held);
    };
    const float speed = theCarController ? theCarController->speed : 0.0f;
    const float legTime =
        currentLevelPart != nullptr ? currentLevelPart->TimeForThisLevelPart : 0.0f;
    MissionManager::Instance()->CheckMissionsDuringGameTime(
        justFinishedLevel, justFinishedLevelPack, totalAmountOfMistakes,
        totalAmountOfPassengersTransported, cut(speed), cut(totalTimeForLevel), cut(legTime),
        cut(currentHappiness), checkTime);
}

float LevelHandler::HappinessMultiplier() const {
    return currentHappinessLevel != nullptr ? currentHappinessLevel->HappinessMultiplier() : 1.0f;
}

// The happiness multiplier pays on the fares only; never below nothing.
int32_t LevelHandler::TotalGold(float multiplier) const {
    const float fares = static_cast<float>(feePerPassenger * totalAmountOfPassengersTransported);
    const float earned = totalGoldBonusAmount + (multiplier * fares - totalPenaltyAmount);
    if (earned > 0.0f) {
        // Held to the stored range first: a float beyond it has no int32 value.
        return static_cast<int32_t>(std::min(
            static_cast<double>(earned), static_cast<double>(std::numeric_limits<int32_t>::max())));
    }
    return 0;
}

// Progress and pay are one decision: saved together, so a kill cannot keep one of them.
void LevelHandler::SaveProgressAndPay(int32_t gold) {
    engine::StoreBatch batch = SaveScore::Instance()->Batch();
    if (Level* selected = GameManager::Instance()->CurrentLevel()) {
        if (RecordProgress(*selected, gold)) {
            SaveScore::Instance()->SaveLevelData();
        }
    }
    SaveScore::Instance()->AddMoney(gold);
    batch.Commit();
}

// The best score, the next level and the completion, on the template the packs keep (the running
// copy goes with the level); true when any of them changed.
bool LevelHandler::RecordProgress(Level& selected, int32_t gold) {
    bool changed = false;
    if (gold > selected.Score) {
        selected.Score = gold;
        changed = true;
    }
    if (UnlockNextLevel()) {
        changed = true;
    }
    if (!selected.Completed) {
        selected.Completed = true;
        changed = true;
    }
    return changed;
}

// True when a locked next level of the pack was unlocked; the last level of a pack unlocks none.
bool LevelHandler::UnlockNextLevel() {
    GameManager* manager = GameManager::Instance();
    if (currentLevelIsLastLevel) {
        if (currentLevel && !currentLevel->Completed) {
            engine::Log::Info("Finished Level Pack " +
                              std::to_string(manager->CurrentLevelPackIndex()));
        }
        return false;
    }
    Level* next = manager->GetNextLevel(1);
    if (next == nullptr || next->Unlocked) {
        return false;
    }
    next->Unlocked = true;
    return true;
}

void LevelHandler::CarIsDamaged(float remainingLife, float) {
    if (remainingLife < 0.0f) {
        EndLevel(false);
    }
}
