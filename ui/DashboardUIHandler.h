#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/Difficulty.h"

// The dashboard of a running level. It only formats what the level handler gives it; a label
// that is not there is skipped.
class DashboardUIHandler : public engine::ComponentBase<DashboardUIHandler> {
public:
    engine::Ref<engine::Text> kmCounter;
    engine::Ref<engine::Text> timeRemainingCounter;
    engine::Color inTimeColor = engine::Color::White;
    engine::Color tooLateColor = engine::Color::Red;
    engine::Ref<engine::Text> passengerCounter;
    engine::Ref<engine::Image> happinessIcon;
    engine::Ref<engine::Text> goldEarnedText;
    // The currency sign beside the amount; it takes the amount's colour.
    engine::Ref<engine::Text> goldEarnedDollarText;
    engine::Color positiveGold = engine::Color::Yellow;
    engine::Color negativeGold = engine::Color::Red;
    engine::Ref<engine::Image> brakePointer;
    glm::vec3 brakeStart{0.0f};  // the needle at no braking
    glm::vec3 brakeEnd{0.0f};    // the needle at the brake limit
    engine::Ref<engine::Text> BusStopsToGo;

    // The speed as the nearest whole number.
    void UpdateDashBoardKMPerHour(float amountOfKilometers);
    // Seconds left in the leg as mm:ss; below zero it reads -mm:ss in the late colour.
    void UpdateTimeRemainingCounter(float timeRemaining);
    void UpdatePassengerCounter(int32_t amountOfPassengers);
    void UpdateBusStops(int32_t amountOfBusStopsToGo);
    void UpdateHappinessIcon(const Difficulty::HappinessLevel& theHappinessLevel);
    void UpdateGold(int32_t gold);
    // Places the needle for `currentBrake` between the two ends; past the maximum it stays at
    // the end.
    void UpdateBrakePointer(float minimumBrake, float maximumBrake, float currentBrake);
};
