/*
 * One object is created to carry the advertising components, with the canvas of the ad card as its
 * child. The card's parts are built first and their pointers stored in AdCard, and the finished
 * card is then handed to LocalAdSource together with the promotion texts. The card starts hidden.
 */
#include "content/AdScreens.h"

#include <string>
#include <vector>

#include "ads/AdCard.h"
#include "ads/AdsHandler.h"
#include "ads/LocalAdSource.h"
#include "ads/ShowAdOnLoad.h"
#include "ads/VideoAdHandler.h"
#include "content/Palette.h"
#include "content/UiBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using Anchor = UiBuilder::Anchor;

namespace {

// What the game's own advertisements promote, in turn.
std::vector<AdCard::Content> Promotions() {
    return {
        {"The Long Bus is waiting",
         "Three axles, forty seats: find it in the garage.",
         {0.86f, 0.36f, 0.18f, 1.0f}},
        {"Try the Minibus",
         "Quick through the narrow streets, and free for our followers.",
         {0.18f, 0.62f, 0.42f, 1.0f}},
        {"New paints every season",
         "Make your bus your own: paints, decals, chrome wheels.",
         {0.28f, 0.42f, 0.86f, 1.0f}},
    };
}

void BuildCard(engine::GameObject& canvas, AdCard& card) {
    // Everything visible hangs under this one container, so the whole card is shown or hidden by
    // switching a single object.
    engine::GameObject* container = UiBuilder::Fill(canvas, "AdCard");
    card.container = container;
    // Every press on the screen belongs to the card while it is up.
    UiBuilder::Shade(*container, "AdShade", glm::vec4(0.02f, 0.03f, 0.06f, 0.92f), true);
    const glm::vec2 size{820, 500};
    engine::Image* box = UiBuilder::Box(*container, "AdBox", Anchor::Center(), {0, 0}, size,
                                        glm::vec4(0.07f, 0.10f, 0.17f, 1.0f), true);
    engine::GameObject& frame = box->gameObject();
    // The strip is as wide as the box, 820, and takes the top 150 of its 500 units. Its colour
    // here is a starting value, kept reachable through card.accent.
    card.accent = UiBuilder::Box(frame, "AdAccent", Anchor::Top(), {0, 0}, {size.x, 150},
                                 glm::vec4(0.2f, 0.5f, 0.9f, 1.0f));
    card.kindLabel = UiBuilder::Label(frame, "AdKind", "Advertisement", 22, Anchor::TopLeft(),
                                      {20, -10}, {300, 30}, glm::vec4(1.0f, 1.0f, 1.0f, 0.8f),
                                      engine::TextAnchor::MiddleLeft);
    // Headline and line start empty, and their boxes are fixed at 760 by 80 and 740 by 100.
    // bestFit is set on both because the promotions differ in length.
    card.headline = UiBuilder::Label(frame, "AdHeadline", "", 48, Anchor::Top(), {0, -50},
                                     {size.x - 60, 80}, Palette::kText);
    card.headline->bestFit = true;
    card.line = UiBuilder::Label(frame, "AdLine", "", 30, Anchor::Center(), {0, 10},
                                 {size.x - 80, 100}, Palette::kText);
    card.line->bestFit = true;

    // A little bus for the video to show: body, windows, wheels.
    engine::Image* bus =
        UiBuilder::Box(frame, "AdVideoBus", Anchor::Center(), {0, -78}, {120, 44}, Palette::kTitle);
    // Windows start at 8, 35, 62 and 89. Each is 22 wide, which leaves gaps of 5 and ends the last
    // one at 111, inside the body's 120.
    for (int i = 0; i < 4; ++i) {
        UiBuilder::Box(bus->gameObject(), "Window" + std::to_string(i), Anchor::Left(),
                       {8.0f + 27.0f * static_cast<float>(i), 6}, {22, 16},
                       glm::vec4(0.15f, 0.25f, 0.35f, 1.0f));
    }
    // Wheels 16 wide at 22 and 82 leave 22 units free at either end of the body, and the offset of
    // -8 drops them half their height below it.
    for (const float x : {22.0f, 82.0f}) {
        UiBuilder::Box(bus->gameObject(), "Wheel", Anchor::BottomLeft(), {x, -8}, {16, 16},
                       glm::vec4(0.08f, 0.08f, 0.09f, 1.0f));
    }
    // The windows and wheels are children of the body, so moving this one rectangle moves the
    // whole bus.
    card.movingPicture = bus->gameObject().GetComponent<engine::RectTransform>();
    // Track and fill share a parent, so the bar can be shown or hidden as one.
    engine::GameObject* bar =
        UiBuilder::Rect(frame, "AdProgress", Anchor::Bottom(), {0, 130}, {card.progressWidth, 18});
    UiBuilder::Box(*bar, "AdProgressTrack", Anchor::Left(), {0, 0}, {card.progressWidth, 18},
                   glm::vec4(0.15f, 0.17f, 0.22f, 1.0f));
    // The fill starts at width 0 and is anchored on the left, like the track. A full bar is
    // progressWidth wide, the width the track has.
    engine::Image* fill =
        UiBuilder::Box(*bar, "AdProgressFill", Anchor::Left(), {0, 0}, {0, 18}, Palette::kTitle);
    card.progressBar = bar;
    card.progressFill = fill->gameObject().GetComponent<engine::RectTransform>();

    // Close and Skip get the same place and size, so the two would overlap if both were shown at
    // once.
    engine::GameObject* close = UiBuilder::Button(frame, "AdCloseButton", "Close", Anchor::Bottom(),
                                                  {0, 30}, {280, 72}, Palette::kQuiet);
    card.closeButton = close->GetComponent<engine::Button>();
    // This relies on the caption being the button's first child. If UiBuilder::Button put another
    // child before it, closeCaption would no longer point at the text.
    card.closeCaption = close->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    engine::GameObject* skip = UiBuilder::Button(frame, "AdSkipButton", "Skip", Anchor::Bottom(),
                                                 {0, 30}, {280, 72}, Palette::kBack);
    card.skipButton = skip->GetComponent<engine::Button>();
    // The container is switched off rather than the canvas: AdCard sits on the canvas and has to
    // stay on an active object. This comes last, once every pointer has been collected.
    container->SetActive(false);
}

}  // namespace

void AdScreens::Build(engine::Scene& scene) {
    // Nothing here looks for an existing set, so a second call would build a second handler and
    // card.
    engine::GameObject* ads = scene.CreateObject("AdsHandler");
    auto* onLoad = ads->AddComponent<ShowAdOnLoad>();
    // The loader component is added first because the handler is given a pointer to it.
    ads->AddComponent<AdsHandler>()->SA = onLoad;
    ads->AddComponent<VideoAdHandler>();
    auto* source = ads->AddComponent<LocalAdSource>();
    source->promotions = Promotions();

    engine::GameObject* canvas = UiBuilder::Canvas(scene, "AdCanvas", kCanvasOrder);
    // A child of the handler's object, so it travels with it across scene loads.
    canvas->transform().SetParent(&ads->transform(), false);
    auto* card = canvas->AddComponent<AdCard>();
    BuildCard(*canvas, *card);
    source->card = card;
}
