#include "content/LoadingScene.h"

#include "content/Palette.h"
#include "content/UiBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/LoadingScreen.h"

using Anchor = UiBuilder::Anchor;

void LoadingScene::Build(engine::Scene& scene) {
    // Above every other canvas, so it covers the scene underneath and takes every tap.
    engine::GameObject* canvas = UiBuilder::Canvas(scene, "LoadingCanvas", 1000);
    engine::GameObject* container = UiBuilder::Fill(*canvas, "LoadingScreen");
    container->AddComponent<engine::Image>()->color = {0.05f, 0.08f, 0.14f, 1.0f};
    engine::Button* button = container->AddComponent<engine::Button>();
    container->name = "LoadingScreenButton";

    UiBuilder::Label(*container, "Logo", "City Bus", 80, Anchor::Center(), {0, 90}, {900, 110},
                     Palette::kTitle);
    engine::Text* loading = UiBuilder::Label(*container, "LoadingText", "Loading", 40,
                                             Anchor::Center(), {0, -40}, {600, 60}, Palette::kText);
    engine::Text* prompt = UiBuilder::Label(*container, "TapText", "Tap anywhere to continue", 40,
                                            Anchor::Center(), {0, -40}, {900, 60}, Palette::kText);
    prompt->SetEnabled(false);

    auto* screen = canvas->AddComponent<LoadingScreen>();
    screen->loadingText = loading;
    screen->tabAnywhereText = prompt;
    screen->container = canvas;
    screen->theLoadingScreenButton = button;
}
