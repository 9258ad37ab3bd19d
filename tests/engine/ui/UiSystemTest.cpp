#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiTraversal.h"

using namespace engine;

namespace {

std::string NameAt(glm::vec2 point) {
    GameObject* hit = UiSystem::HitTest(point);
    return hit != nullptr ? hit->name : "none";
}

}  // namespace

TEST_F(UiTest, HitTestFindsTheTopMostRaycastTarget) {
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage(canvas, "back", {0, 0}, {400, 400});
    MakeImage(canvas, "front", {200, 200}, {400, 400});  // later sibling, on top
    MakeImage(back, "child", {50, 50}, {100, 100});      // above its parent
    MakeImage(canvas, "hidden", {0, 0}, {100, 100})->gameObject().SetActive(false);
    MakeImage(canvas, "ghost", {0, 0}, {120, 120})->raycastTarget = false;
    MakeImage(canvas, "off", {0, 0}, {130, 130})->SetEnabled(false);
    MakeRect(canvas, "bare", {0, 0}, {140, 140});  // no graphic at all
    MakeRect(canvas, "raw", {1000, 0}, {100, 100})->AddComponent<RawImage>();

    const struct {
        glm::vec2 point;
        const char* expected;
    } cases[] = {
        {{10, 10}, "back"},   // every later object over it is skipped
        {{75, 75}, "child"},  // the child over its parent
        {{300, 300}, "front"}, {{250, 100}, "back"}, {{550, 550}, "front"}, {{700, 700}, "none"},
        {{1050, 50}, "raw"},   {{400, 10}, "none"},  // right edge of "back" is outside it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameAt(c.point), c.expected) << c.point.x << "," << c.point.y;
    }

    // Raising a sibling changes who is on top; an inactive parent hides its children.
    back->transform().SetSiblingIndex(canvas->transform().childCount() - 1);
    EXPECT_EQ(NameAt({300, 300}), "back");
    back->gameObject().SetActive(false);
    EXPECT_EQ(NameAt({75, 75}), "none");
}

TEST_F(UiTest, CanvasesAreHitInSortOrder) {
    Canvas* hud = MakeCanvas("hud", 5);
    Canvas* world = MakeCanvas("world", 0);  // made later but drawn below
    MakeImage(hud, "hudImage", {0, 0}, {100, 100});
    MakeImage(world, "worldImage", {0, 0}, {200, 200});
    EXPECT_EQ(NameAt({50, 50}), "hudImage");
    EXPECT_EQ(NameAt({150, 150}), "worldImage");
    hud->SetEnabled(false);
    EXPECT_EQ(NameAt({50, 50}), "worldImage");
    hud->SetEnabled(true);
    hud->sortOrder = -1;
    EXPECT_EQ(NameAt({50, 50}), "worldImage");
    DestroyImmediate(&world->gameObject());
    EXPECT_EQ(NameAt({50, 50}), "hudImage");
}

// Clicks through the scripted mouse: pressed and released over the same button.
TEST_F(UiTest, PressAndReleaseOnTheSameButtonClicksIt) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage(canvas, "Play", {100, 100}, {200, 80});
    auto* button = image->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Text* label = MakeRect(image, "Label", {0, 0}, {200, 80})
                      ->AddComponent<Text>();  // a press on the label is a press on the button
    label->text = "Play";

    const struct {
        const char* what;
        glm::vec2 down, up;
        bool interactable;
        int clicks;
    } cases[] = {
        {"on the button", {150, 150}, {160, 140}, true, 1},
        {"released outside", {150, 150}, {500, 500}, true, 0},
        {"pressed outside", {500, 500}, {150, 150}, true, 0},
        {"not interactable", {150, 150}, {150, 150}, false, 0},
    };
    for (const auto& c : cases) {
        clicks = 0;
        button->interactable = c.interactable;
        script.PointerDown(c.down);
        Frame();
        EXPECT_EQ(clicks, 0) << c.what << ": a press alone does not click";
        script.PointerUp(c.up);
        Frame();
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }

    // Pressed and released between two frames still clicks.
    button->interactable = true;
    clicks = 0;
    script.PointerDown({150, 150});
    script.PointerUp({150, 150});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TouchTapClicksAndCancelledTouchDoesNot) {
    Canvas* canvas = MakeCanvas();
    auto* button = MakeImage(canvas, "Ok", {0, 0}, {100, 100})->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    script.TouchDown(0, {50, 50});
    Frame();
    script.TouchUp(0, {50, 50});
    Frame();
    EXPECT_EQ(clicks, 1);
    script.TouchDown(1, {50, 50});
    Frame();
    script.TouchCancel(1);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, HoldControlsFollowTheirOwnFingers) {
    Canvas* canvas = MakeCanvas();
    auto* gas =
        MakeImage(canvas, "Gas", {1100, 0}, {180, 300})->gameObject().AddComponent<HoldButton>();
    auto* left =
        MakeImage(canvas, "Left", {0, 0}, {150, 150})->gameObject().AddComponent<HoldButton>();

    script.TouchDown(0, {1200, 100});
    script.TouchDown(1, {75, 75});
    Frame();
    EXPECT_TRUE(gas->pressed());
    EXPECT_TRUE(left->pressed());

    script.TouchMove(0, {640, 360});  // sliding off the pedal keeps it down
    script.TouchUp(1, {75, 75});
    Frame();
    EXPECT_TRUE(gas->pressed());
    EXPECT_FALSE(left->pressed());

    script.PointerDown({1200, 100});  // the mouse joins in on the same pedal
    script.TouchUp(0, {640, 360});
    Frame();
    EXPECT_TRUE(gas->pressed());
    script.PointerUp({1200, 100});
    Frame();
    EXPECT_FALSE(gas->pressed());

    // A key mapped onto the control and a finger do not release each other.
    gas->SetPressed(true);
    script.TouchDown(2, {1200, 100});
    Frame();
    script.TouchUp(2, {1200, 100});
    Frame();
    EXPECT_TRUE(gas->pressed());

    // A control that is not interactable ignores fingers.
    left->interactable = false;
    script.TouchDown(3, {75, 75});
    Frame();
    EXPECT_FALSE(left->pressed());
}

TEST_F(UiTest, ScriptsFindInteractableButtonsByName) {
    Canvas* canvas = MakeCanvas();
    auto* play = MakeImage(canvas, "Play", {0, 0}, {100, 100})->gameObject().AddComponent<Button>();
    auto* shop =
        MakeImage(canvas, "Shop", {0, 200}, {100, 100})->gameObject().AddComponent<Button>();
    auto* quit =
        MakeImage(canvas, "Quit", {0, 400}, {100, 100})->gameObject().AddComponent<Button>();
    auto* gas =
        MakeImage(canvas, "Gas", {400, 0}, {100, 100})->gameObject().AddComponent<HoldButton>();
    shop->interactable = false;
    quit->gameObject().SetActive(false);

    EXPECT_EQ(UiSystem::InteractableButtons(), (std::vector<Button*>{play}));
    EXPECT_EQ(UiSystem::FindButton("Play"), play);
    EXPECT_EQ(UiSystem::FindButton("Shop"), nullptr);
    EXPECT_EQ(UiSystem::FindButton("Quit"), nullptr);
    EXPECT_EQ(UiSystem::FindHoldButton("Gas"), gas);
    EXPECT_EQ(UiSystem::HoldButtons().size(), 1u);

    int clicks = 0;
    play->onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(UiSystem::FindButton("Play")->Click());
    EXPECT_FALSE(shop->Click());
    EXPECT_EQ(clicks, 1);
}

namespace {

// What the lookups answered when they walked the trees in draw order, to hold the answers
// through the enabled controls to.
struct Walked {
    std::vector<Button*> buttons;
    std::vector<HoldButton*> holds;

    static Walked Now() {
        Walked walked;
        UiTraversal::Visit([&](GameObject& object, const ScreenRect&, glm::vec2) {
            for (Button* b : object.GetComponents<Button>()) {
                if (b->IsInteractable()) {
                    walked.buttons.push_back(b);
                }
            }
            for (HoldButton* h : object.GetComponents<HoldButton>()) {
                if (h->isActiveAndEnabled()) {
                    walked.holds.push_back(h);
                }
            }
        });
        return walked;
    }

    template <class T>
    static T* TopMost(const std::vector<T*>& list, const std::string& name) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if ((*it)->gameObject().name == name) {
                return *it;
            }
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(UiTest, LookupsByNameAnswerInDrawOrderAsTheTreesDo) {
    Canvas* high = MakeCanvas("high", 5);
    Canvas* low = MakeCanvas("low", 0);
    Canvas* alsoHigh = MakeCanvas("alsoHigh", 5);  // same order as `high`, enabled after it
    auto button = [](Component* parent, const std::string& name) {
        return MakeRect(parent, name, {0, 0}, {50, 50})->AddComponent<Button>();
    };
    auto hold = [](Component* parent, const std::string& name) {
        return MakeRect(parent, name, {0, 0}, {50, 50})->AddComponent<HoldButton>();
    };
    Button* inLow = button(low, "A");
    Button* inLowChild = button(inLow, "A");  // above its parent
    Button* inHigh = button(high, "A");
    Button* inAlsoHigh = button(alsoHigh, "A");
    button(high, "B");
    Button* second = inLow->gameObject().AddComponent<Button>();  // two on one object
    GameObject* panel = MakeRect(low, "Panel", {0, 0}, {10, 10});
    Canvas* nested = panel->AddComponent<Canvas>();  // laid out as part of `low`
    nested->sortOrder = 100;
    Button* inNested = button(nested, "A");
    hold(low, "Gas");
    HoldButton* gasHigh = hold(high, "Gas");
    hold(alsoHigh, "Brake");
    Button* outside = GameObject::Create("A")->AddComponent<Button>();  // on no canvas

    const struct {
        const char* what;
        std::function<void()> change;
        Button* topMostA;
    } steps[] = {
        {"as built", [] {}, inAlsoHigh},
        {"a sibling raised over the others",
         [&] { inLow->transform().SetSiblingIndex(low->transform().childCount() - 1); },
         inAlsoHigh},
        {"the top-most one not interactable", [&] { inAlsoHigh->interactable = false; }, inHigh},
        {"a canvas switched off", [&] { alsoHigh->SetEnabled(false); }, inHigh},
        {"a canvas moved below the others", [&] { high->sortOrder = -1; }, inLowChild},
        {"the canvas of a nested one off", [&] { low->SetEnabled(false); }, inNested},
        {"and on again", [&] { low->SetEnabled(true); }, inLowChild},
        {"a button moved onto a canvas",
         [&] { outside->transform().SetParent(&high->transform()); }, inLowChild},
        {"a parent hidden", [&] { inLow->gameObject().SetActive(false); }, inNested},
        {"a hold control disabled", [&] { gasHigh->SetEnabled(false); }, inNested},
        {"one destroyed", [&] { DestroyImmediate(&inNested->gameObject()); }, outside},
        {"everything back",
         [&] {
             inLow->gameObject().SetActive(true);
             alsoHigh->SetEnabled(true);
             inAlsoHigh->interactable = true;
             gasHigh->SetEnabled(true);
             second->interactable = false;
         },
         inAlsoHigh},
    };
    std::vector<Button*> buttons;
    std::vector<HoldButton*> holds;
    for (const auto& step : steps) {
        step.change();
        const Walked walked = Walked::Now();
        EXPECT_EQ(UiSystem::FindButton("A"), step.topMostA) << step.what;
        EXPECT_EQ(UiSystem::InteractableButtons(), walked.buttons) << step.what;
        EXPECT_EQ(UiSystem::HoldButtons(), walked.holds) << step.what;
        // The forms that fill a caller's list give the same answers.
        UiSystem::InteractableButtons(buttons);
        UiSystem::HoldButtons(holds);
        EXPECT_EQ(buttons, walked.buttons) << step.what;
        EXPECT_EQ(holds, walked.holds) << step.what;
        for (const std::string name : {"A", "B", "Panel"}) {
            EXPECT_EQ(UiSystem::FindButton(name), Walked::TopMost(walked.buttons, name))
                << step.what << ": " << name;
        }
        for (const std::string name : {"Gas", "Brake", "A"}) {
            EXPECT_EQ(UiSystem::FindHoldButton(name), Walked::TopMost(walked.holds, name))
                << step.what << ": " << name;
        }
    }
}

TEST_F(UiTest, ReachableButtonIsTheTopMostOneAPressAtItsMiddleReaches) {
    Canvas* canvas = MakeCanvas("screen", 0);
    Canvas* overlay = MakeCanvas("overlay", 1);
    auto* lower = MakeImage(canvas, "Ok", {0, 0}, {100, 100})->gameObject().AddComponent<Button>();
    auto* upper =
        MakeImage(canvas, "Ok", {200, 0}, {100, 100})->gameObject().AddComponent<Button>();
    MakeRect(upper, "Label", {0, 0}, {100, 100})->AddComponent<Text>();
    Image* shadeUpper = MakeImage(overlay, "Shade", {150, 0}, {200, 200});
    Image* shadeLower = MakeImage(overlay, "Shade", {0, 0}, {100, 100});
    auto* cover =
        MakeImage(canvas, "Other", {0, 0}, {100, 100})->gameObject().AddComponent<Button>();
    cover->gameObject().SetActive(false);

    const struct {
        const char* what;
        bool upperShaded, lowerShaded, covered, upperInteractable;
        Button* expected;
    } cases[] = {
        {"nothing over them: the top-most", false, false, false, true, upper},
        {"the top-most shaded", true, false, false, true, lower},
        {"both shaded", true, true, false, true, nullptr},
        {"the lower one under another button", true, false, true, true, nullptr},
        {"the top-most not interactable", false, false, false, false, lower},
    };
    for (const auto& c : cases) {
        shadeUpper->gameObject().SetActive(c.upperShaded);
        shadeLower->gameObject().SetActive(c.lowerShaded);
        cover->gameObject().SetActive(c.covered);
        upper->interactable = c.upperInteractable;
        EXPECT_EQ(UiSystem::FindReachableButton("Ok"), c.expected) << c.what;
    }
    EXPECT_EQ(UiSystem::FindReachableButton("Missing"), nullptr);
}

TEST_F(UiTest, EnabledControlsFollowTheLifecycle) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeRect(canvas, "Panel", {0, 0}, {500, 500});
    auto* button = MakeRect(&panel->transform(), "Go", {0, 0}, {50, 50})->AddComponent<Button>();
    auto* hold =
        MakeRect(&panel->transform(), "Gas", {100, 0}, {50, 50})->AddComponent<HoldButton>();
    auto listed = [&] {
        const auto& buttons = UiSystem::EnabledButtons();
        const auto& holds = UiSystem::EnabledHoldButtons();
        return std::make_pair(std::find(buttons.begin(), buttons.end(), button) != buttons.end(),
                              std::find(holds.begin(), holds.end(), hold) != holds.end());
    };
    EXPECT_EQ(listed(), std::make_pair(true, true));

    const struct {
        const char* what;
        std::function<void()> change;
        bool versionChanges;
        std::pair<bool, bool> listed;
    } steps[] = {
        {"not interactable", [&] { button->interactable = false; }, false, {true, true}},
        {"the panel hidden", [&] { panel->SetActive(false); }, true, {false, false}},
        {"shown again", [&] { panel->SetActive(true); }, true, {true, true}},
        {"the button disabled", [&] { button->SetEnabled(false); }, true, {false, true}},
        {"the canvas off", [&] { canvas->SetEnabled(false); }, false, {false, true}},
        {"the hold control destroyed", [&] { DestroyImmediate(hold); }, true, {false, false}},
    };
    for (const auto& step : steps) {
        const uint64_t before = UiSystem::ControlsVersion();
        step.change();
        EXPECT_EQ(UiSystem::ControlsVersion() != before, step.versionChanges) << step.what;
        EXPECT_EQ(listed(), step.listed) << step.what;
    }
    // Off the canvas, an enabled control is listed but not in the UI.
    button->SetEnabled(true);
    EXPECT_FALSE(UiSystem::IsInUi(button->gameObject()));
    canvas->SetEnabled(true);
    EXPECT_TRUE(UiSystem::IsInUi(button->gameObject()));
}
