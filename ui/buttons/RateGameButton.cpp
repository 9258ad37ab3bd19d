#include "ui/buttons/RateGameButton.h"

#include "core/Constants.h"
#include "core/EventSystem.h"
#include "core/events/RequestSwitchPopUpEvent.h"
#include "engine/net/Application.h"
#include "flow/SaveScore.h"

namespace Bus_UI {

void RateGameButton::ButtonClick() {
    OverrideButton::ButtonClick();
    SaveScore::Instance()->SetAskForRating(false);
    // A toggle: closes the prompt when it is the pop-up showing.
    Quorvane::Events::EventSystem::Instance().Raise(
        RequestSwitchPopUpEvent(TypeOfPopup::RATE_GAME, true));
    engine::Application::OpenURL(Constants::ASK_FOR_RATINGS_URL);
}

}  // namespace Bus_UI
