#include "ui/DashboardUIHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/NumberFormat.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

void DashboardUIHandler::UpdateDashBoardKMPerHour(float amountOfKilometers) {
    if (kmCounter) {
        kmCounter->text = NumberFormat::Fixed(amountOfKilometers, 0);
    }
}

void DashboardUIHandler::UpdateTimeRemainingCounter(float timeRemaining) {
    if (!timeRemainingCounter) {
        return;
    }
    std::string text;
    if (timeRemaining < 0.0f) {
        timeRemainingCounter->color = tooLateColor.ToVec4();
        text = "-";
        timeRemaining = -timeRemaining;
    } else {
        timeRemainingCounter->color = inTimeColor.ToVec4();
    }
    // Round the whole time to the second first: a remainder of 59.5 s or more then carries into
    // the minutes (1:59.6 reads 02:00) instead of showing 01:60. Every other time reads as
    // minutes = floor(t / 60) and the rounded rest.
    const double seconds = std::round(static_cast<double>(timeRemaining));  // half away from 0
    const double minutes = std::floor(seconds / 60.0);
    text += NumberFormat::ZeroPadded(minutes, 2) + ":" +
            NumberFormat::ZeroPadded(seconds - minutes * 60.0, 2);
    timeRemainingCounter->text = text;
}

void DashboardUIHandler::UpdatePassengerCounter(int32_t amountOfPassengers) {
    if (passengerCounter) {
        passengerCounter->text = std::to_string(amountOfPassengers);
    }
}

void DashboardUIHandler::UpdateBusStops(int32_t amountOfBusStopsToGo) {
    if (BusStopsToGo) {
        BusStopsToGo->text = std::to_string(amountOfBusStopsToGo);
    }
}

void DashboardUIHandler::UpdateHappinessIcon(const Difficulty::HappinessLevel& theHappinessLevel) {
    if (!happinessIcon) {
        return;
    }
    const engine::Sprite* icon = theHappinessLevel.HappinessIcon();
    happinessIcon->sprite = icon != nullptr ? *icon : engine::Sprite{};
}

void DashboardUIHandler::UpdateGold(int32_t gold) {
    if (!goldEarnedText) {
        return;
    }
    const engine::Color color = gold >= 0 ? positiveGold : negativeGold;
    goldEarnedText->color = color.ToVec4();
    goldEarnedText->text = std::to_string(gold);
    if (goldEarnedDollarText) {
        goldEarnedDollarText->color = color.ToVec4();
    }
}

void DashboardUIHandler::UpdateBrakePointer(float minimumBrake, float maximumBrake,
                                            float currentBrake) {
    // The gauge is part of every dashboard; one without its needle is a broken scene.
    if (!brakePointer) {
        engine::Log::Error("The dashboard has no brake pointer", this);
        return;
    }
    const float fraction = std::min(currentBrake, maximumBrake) / (maximumBrake - minimumBrake);
    engine::RectTransform::SetLayoutPosition(*brakePointer,
                                             brakeStart + fraction * (brakeEnd - brakeStart));
}
