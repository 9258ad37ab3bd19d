#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "level/Difficulty.h"
#include "level/Level.h"
#include "missions/Mission.h"

class CarController;
class DashboardUIHandler;
class ControllsUIHandler;
class Passenger;
class PenaltyRewardHandler;
class PlayerCamera;
class PlayerVariables;
class ParkingSpotTrigger;
class RestartEvent;
class ThroughRedLightEvent;
namespace Bus_UI {
class LevelCompletePanel;
class PauseEvent;
class SelectCameraEvent;
class SucceededSwitchPanelEvent;
}  // namespace Bus_UI
namespace Traffic {
class AnimatedPerson;
class TrafficManager;
}  // namespace Traffic

// Runs the level being played: the bus, the driver, the running copy of the level and its legs,
// boarding at the stops, time, braking, happiness, gold and the end of the level. One class, three
// sources by concern: LevelHandler.cpp (lifecycle and legs), LevelHandlerBoarding.cpp (the
// passengers from waiting at the stop to seated) and LevelHandlerScoring.cpp (time, braking,
// penalties, happiness, gold and the result).
class LevelHandler : public engine::ComponentBase<LevelHandler> {
public:
    enum class LevelState {
        None = 0,
        InGame = 1,
        LoadPassengers = 2,
        FinishedLevelPhase = 3,
        FinishedLevel = 4
    };

    int32_t timesParked = 0;
    int32_t feePerPassenger = 100;
    std::vector<engine::Ref<Passenger>> allPossiblePassengers;  // templates
    std::vector<engine::Ref<Passenger>> passengersInWorld;
    std::vector<engine::Ref<Passenger>> passengersOfThisLevelPart;
    engine::Ref<Level> currentLevel;  // the running copy
    bool currentLevelIsLastLevel = false;
    Level::LevelPart* currentLevelPart = nullptr;
    float totalTimeForLevel = 0.0f;
    const Difficulty* currentDifficulty = nullptr;
    float currentHappiness = 0.0f;
    const Difficulty::HappinessLevel* currentHappinessLevel = nullptr;
    int32_t currentAmountOfPassengers = 0;
    int32_t totalAmountOfPassengersTransported = 0;
    float totalPenaltyAmount = 0.0f;
    int32_t totalAmountOfMistakes = 0;
    float totalGoldBonusAmount = 0.0f;
    engine::Ref<DashboardUIHandler> theDashboardHandler;
    engine::Ref<ControllsUIHandler> theControllsHandler;
    engine::Ref<PenaltyRewardHandler> thePenaltyRewardHandler;
    engine::Ref<Bus_UI::LevelCompletePanel> theLevelCompletePanel;
    engine::Ref<CarController> theCarController;
    engine::Ref<PlayerVariables> thePlayerVariables;
    engine::Ref<PlayerCamera> theCamera;
    // May be absent; then the scene's traffic manager, if there is one, gets the bus.
    engine::Ref<Traffic::TrafficManager> theTrafficManager;
    engine::Ref<Traffic::AnimatedPerson> theDriver;
    float brakeLevel = 0.0f;
    float maxBrakeLevel = 0.7f;
    bool brakePenaltyReceived = false;
    int32_t cameraPosition = 0;
    LevelState currentLevelState = LevelState::None;
    bool pause = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // From the current leg's stop.
    void EnteredBothHitSpots(ParkingSpotTrigger* sender, bool rightDirection);
    void LeftHitSpots(ParkingSpotTrigger* sender);
    // Goes on after a won level: the next level, or the next pack's level selection.
    void GoToNextLevel();

    // Every penalty and reward. A penalty that takes the mistakes past the difficulty's allowance
    // loses the level.
    void RewardPlayer(float happinessReward, float goldReward, const std::string& popUpText);
    // Ends the level: won (pay, unlock, save, the result screen) or lost (the lose screen only).
    // Either way the level's clock and braking stop (state FinishedLevel).
    void EndLevel(bool lost);
    void CarIsDamaged(float remainingLife, float maxLife);
    virtual void EndCurrentLevelPhase();

    void setCameraPositionEvent(Bus_UI::SelectCameraEvent& e);
    void OnPanelSwitch(Bus_UI::SucceededSwitchPanelEvent& e);
    void HandleThroughLightEvent(ThroughRedLightEvent& e);
    void HandleRestartEvent(RestartEvent& e);
    void HandlePauseEvent(Bus_UI::PauseEvent& e);

    // The gold the dashboard shows: bonuses plus fares minus penalties, without the multiplier.
    int32_t GoldEarned() const;
    // The stops the dashboard counts down: the legs not yet completed; 0 without a running level.
    int32_t StopsToGo() const;

    // Per-frame scoring work (the first two only in InGame) and the displays they keep current.
    void UpdateLevelTime();
    void UpdateBrake();
    void UpdateKM();
    void RecalculateHappinessLevel();
    void UpdateGoldEarned();
    void ChangePassengerAmount(int32_t increase);
    void UpdateLevelTimeText(float time);

    // Slower than this (`speed` units) the bus counts as standing.
    static constexpr float kStandingSpeed = 1.0f;

private:
    // Starting a level (on start and on restart), and its steps in the order it runs them.
    void StartLevel();
    engine::GameObject* CreateBus();
    void HandBusToTraffic(engine::Transform& bus);
    void ConnectControls();
    void SetUpCamera();
    void SeatDriver();
    void CopySelectedLevel(engine::Transform& bus);
    void ShowNoLevelRunning();
    void PlaceBusAtFirstStop(engine::Transform& bus);

    // Evaluates the missions of a checkpoint with the level's amounts so far, each cut to a
    // whole number.
    void CheckMissions(Mission::CheckTime checkTime, bool justFinishedLevel,
                       bool justFinishedLevelPack);

    // Legs and the frame.
    void LoadNextLevelPhase();
    void ActivateOnlyCurrentStop();
    void PointArrowAtCurrentStop();
    bool SetTimesParked(int32_t value);
    void AnimatePassengers();
    void UpdateDriving();
    void setCameraPosition(int32_t index);
    void DestroyCurrentLevel();
    void ResetVariables();

    // Boarding.
    void SetPassengersLevelPart();
    void PlacePassengersLevelPart();
    void ShowDoorsLessonWhenStanding();
    void StartBoarding();
    void EndBoarding();
    void LookAtTheDoors();
    void SendPassengersToBus();
    void MakePassengersSitDown();
    void AddSeatsToPlayersWithoutSeat(const std::vector<engine::Ref<Passenger>>& list);

    // The end of a won level.
    float HappinessMultiplier() const;
    int32_t TotalGold(float multiplier) const;
    void SaveProgressAndPay(int32_t gold);
    bool RecordProgress(Level& selected, int32_t gold);
    bool UnlockNextLevel();

    bool doorsLessonPending = false;  // the tutorial's doors page waits for the bus to stand
};

// The enumerator's name, for state dumps; "?" for a value outside the enumeration.
std::string_view ToString(LevelHandler::LevelState state);
