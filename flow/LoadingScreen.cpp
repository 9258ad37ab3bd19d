/*
 * Runs one scene switch from the loading screen's side. Start takes the target from GameManager,
 * and LoadScene either loads it in the background or raises a restart when the next scene type
 * equals the current one. Update then waits out the ad delay, animates the dots and enables the
 * button once the load is ready; the tap ends in GoToScene.
 */
#include "flow/LoadingScreen.h"

#include <algorithm>

#include "core/EventSystem.h"
#include "core/events/PauseEvent.h"
#include "core/events/RestartEvent.h"
#include "engine/object/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/MainManager.h"

using Quorvane::Events::EventSystem;

void LoadingScreen::OnEnable() {
    if (engine::Button* button = theLoadingScreenButton.Get()) {
        engine::Ref<LoadingScreen> self(this);
        clickListener = button->onClick.AddListener([self] {
            if (self) {
                self->GoToScene();
            }
        });
    }
}

void LoadingScreen::OnDisable() {
    if (engine::Button* button = theLoadingScreenButton.Get()) {
        button->onClick.RemoveListener(clickListener);
    }
    clickListener = 0;
}

void LoadingScreen::Start() {
    if (engine::Button* button = theLoadingScreenButton.Get()) {
        button->SetEnabled(false);
    }
    // Keeps the authored durations, because the timers themselves are counted down; the dot timer
    // restarts from its copy.
    baseTimeBeforeAd = timeBeforeAd;
    baseTimeTillLoadingTextUpdates = timeTillLoadingTextUpdates;
    LoadScene(GameManager::Instance()->NextSceneIndex());
}

void LoadingScreen::LoadScene(int scene) {
    sceneNumber = scene;
    AllowButtonClick(false);
    GameManager* manager = GameManager::Instance();
    if (manager->NextScene() == manager->CurrentScene()) {
        EventSystem::Instance().Raise(Bus_UI::PauseEvent(Bus_UI::SetToActivity::Active));
        EventSystem::Instance().Raise(RestartEvent());
        sameScene = true;
    } else {
        sameScene = false;
        StartRoutine(LoadInBackground());
    }
    // Must follow the comparison above: once current has taken over next, every switch would look
    // like a restart.
    manager->SwitchToNext();
}

engine::Routine LoadingScreen::LoadInBackground() {
    theLevelLoading = engine::SceneManager::LoadSceneAsync(sceneNumber);
    if (!theLevelLoading) {
        co_return;
    }
    // Holds the loaded scene back until GoToScene allows it, so the player decides when to enter.
    theLevelLoading->allowSceneActivation = false;
    std::shared_ptr<engine::AsyncOperation> operation = theLevelLoading;
    engine::WaitUntil finished{[operation] { return operation->isDone(); }};
    co_await finished;
}

void LoadingScreen::AllowButtonClick(bool allow) {
    if (engine::Text* text = loadingText.Get()) {
        text->SetEnabled(!allow);
    }
    if (engine::Text* text = tabAnywhereText.Get()) {
        text->SetEnabled(allow);
    }
    if (engine::Button* button = theLoadingScreenButton.Get()) {
        button->SetEnabled(allow);
    }
}

void LoadingScreen::Update() {
    float dt = engine::Time::deltaTime();
    if (timeBeforeAd > 0.0f) {
        CountDownToAd(dt);
        return;
    }
    if (sameScene) {
        return;
    }
    // Ready means 0.9, not isDone, since activation is still waiting for the tap. The loaded flag
    // makes the texts and button switch over only once.
    if (theLevelLoading && theLevelLoading->progress() >= 0.9f) {
        if (!loaded) {
            loaded = true;
            AllowButtonClick(true);
        }
        return;
    }
    AnimateLoadingText(dt);
}

// timeBeforeAd must start above zero: Update calls this only then, and a restart in place gets its
// button nowhere else.
void LoadingScreen::CountDownToAd(float dt) {
    timeBeforeAd -= dt;
    if (timeBeforeAd <= 0.0f) {
        if (GameManager::Instance()->HasFinishedTutorial()) {
            MainManager::Instance()->ShowAd();
        }
        if (sameScene) {
            AllowButtonClick(true);
        } else {
            // The dot timer counts the time already waited.
            timeTillLoadingTextUpdates -= baseTimeBeforeAd;
        }
    }
}

void LoadingScreen::AnimateLoadingText(float dt) {
    if (timeTillLoadingTextUpdates > 0.0f) {
        timeTillLoadingTextUpdates -= dt;
        if (timeTillLoadingTextUpdates <= 0.0f) {
            timeTillLoadingTextUpdates = baseTimeTillLoadingTextUpdates;
            ShowNextDots();
        }
    }
}

void LoadingScreen::ShowNextDots() {
    if (engine::Text* text = loadingText.Get()) {
        // The defaults cycle through one, two and three dots. The clamp keeps a negative count
        // from turning into a huge unsigned length.
        text->text = baseText + std::string(static_cast<size_t>(std::max(amountOfDots, 0)), '.');
    }
    ++amountOfDots;
    if (amountOfDots > maxAmountOfDots) {
        amountOfDots = minAmountOfDots;
    }
}

void LoadingScreen::GoToScene() {
    if (!sameScene) {
        if (theLevelLoading) {
            // Nothing else is needed here: the target's load event makes GameManager end the
            // switch and lift the pause.
            theLevelLoading->allowSceneActivation = true;
        }
        return;
    }
    GameManager::Instance()->FinishRestartInPlace();
    // Nothing of this component may be touched once its container is gone.
    engine::DestroyImmediate(container.Get());
    EventSystem::Instance().Raise(Bus_UI::PauseEvent(Bus_UI::SetToActivity::Inactive));
}
