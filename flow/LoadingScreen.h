#pragma once

#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Routine.h"

namespace engine {
class AsyncOperation;
class Button;
class Text;
}  // namespace engine

// The screen every scene switch passes through. It loads a different scene in the background and
// lets the player tap into it once ready, or, for a restart in place, raises the restart and lets
// the player tap to resume.
class LoadingScreen : public engine::ComponentBase<LoadingScreen> {
public:
    int sceneNumber = 0;
    float timeBeforeAd = 0.25f;
    float baseTimeBeforeAd = 0.0f;
    float timeTillLoadingTextUpdates = 0.5f;
    float baseTimeTillLoadingTextUpdates = 0.0f;
    int amountOfDots = 1;
    int maxAmountOfDots = 3;
    int minAmountOfDots = 1;
    std::string baseText = "Loading";
    bool sameScene = false;
    bool loaded = false;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Text> tabAnywhereText;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Button> theLoadingScreenButton;

    const std::shared_ptr<engine::AsyncOperation>& TheLevelLoading() const {
        return theLevelLoading;
    }

    void LoadScene(int scene);
    void AllowButtonClick(bool allow);
    // Leaves the loading screen; bound to the full-screen button.
    void GoToScene();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine LoadInBackground();
    // The wait before the ad; when it ends, a restart in place may be tapped through.
    void CountDownToAd(float dt);
    // "Loading", "Loading.", ... while the scene loads.
    void AnimateLoadingText(float dt);
    void ShowNextDots();

    std::shared_ptr<engine::AsyncOperation> theLevelLoading;
    int clickListener = 0;
};
