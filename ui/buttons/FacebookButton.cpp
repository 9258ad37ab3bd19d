#include "ui/buttons/FacebookButton.h"

#include "core/Constants.h"
#include "core/EventSystem.h"
#include "core/events/FacebookEvent.h"
#include "engine/net/Application.h"
#include "flow/SaveScore.h"

namespace Bus_UI {

void FacebookButton::Start() {
    if (SaveScore::Instance()->LikedOnFaceBook()) {
        gameObject().SetActive(false);
    }
}

void FacebookButton::ButtonClick() {
    OverrideButton::ButtonClick();
    Quorvane::Events::EventSystem::Instance().Raise(Quorvane::Events::FacebookEvent());
    engine::Application::OpenURL(Constants::FACEBOOK_URL);
    SaveScore::Instance()->SetLikedOnFaceBook(true);
    gameObject().SetActive(false);
}

}  // namespace Bus_UI
