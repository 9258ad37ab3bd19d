/*
 * Checks that a CachedControl, which keeps a control found by name between calls, gives the same
 * answer as a fresh UiSystem search after each change to the scene. The first test walks one
 * button through a chain of changes and asks again after each; the second does the same for a
 * HoldButton, whose rules for being offered differ. The cache object lives through the whole test,
 * so an answer it failed to drop would show in the next step.
 */
#include "app/play/CachedControl.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "engine/object/Objects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using engine::Button;
using engine::Canvas;
using engine::GameObject;
using engine::HoldButton;
using engine::UiSystem;

namespace {

class CachedControlTest : public ::testing::Test {
protected:
    // The engine's world is global, so it is emptied before as well as after: objects left by an
    // earlier test could carry the names searched for here.
    void SetUp() override { engine::Engine::Shutdown(); }
    void TearDown() override { engine::Engine::Shutdown(); }

    // Where two canvases hold a control of the same name, the one with the higher sort order wins.
    static Canvas* MakeCanvas(int sortOrder) {
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->sortOrder = sortOrder;
        return canvas;
    }
    // Takes any component as the parent, so a control can hang directly under a canvas or under a
    // panel's transform.
    static GameObject* MakeUnder(engine::Component& parent, const char* name) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetParent(&parent.transform(), false);
        object->AddComponent<engine::RectTransform>();
        return object;
    }
};

}  // namespace

// Held between changes, the answer is still the one a search would give.
TEST_F(CachedControlTest, AnswersAsTheSearchByNameThroughEveryChange) {
    Canvas* low = MakeCanvas(0);
    // Stays empty until a later step puts a second "Go" on it, which then takes precedence over
    // the one on the lower canvas.
    Canvas* high = MakeCanvas(1);
    GameObject* panel = MakeUnder(*low, "Panel");
    Button* first = MakeUnder(panel->transform(), "Go")->AddComponent<Button>();
    Button* second = nullptr;
    CachedControl<Button> go("Go");

    // The steps build on each other and must stay in this order. The expected value is a function
    // because it is read after the change has run: second is still null when the table is built
    // and is only set by one of the steps.
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<Button*()> expected;
    } steps[] = {
        {"as built", [] {}, [&] { return first; }},
        {"not interactable", [&] { first->interactable = false; }, [] { return nullptr; }},
        {"interactable again", [&] { first->interactable = true; }, [&] { return first; }},
        {"its panel hidden", [&] { panel->SetActive(false); }, [] { return nullptr; }},
        {"shown again", [&] { panel->SetActive(true); }, [&] { return first; }},
        {"its canvas off", [&] { low->SetEnabled(false); }, [] { return nullptr; }},
        {"on again", [&] { low->SetEnabled(true); }, [&] { return first; }},
        {"taken off the canvas", [&] { panel->transform().SetParent(nullptr); },
         [] { return nullptr; }},
        {"put back", [&] { panel->transform().SetParent(&low->transform()); },
         [&] { return first; }},
        {"another of the name above it",
         [&] { second = MakeUnder(*high, "Go")->AddComponent<Button>(); }, [&] { return second; }},
        {"that one not interactable", [&] { second->interactable = false; }, [&] { return first; }},
        {"that one destroyed", [&] { engine::DestroyImmediate(&second->gameObject()); },
         [&] { return first; }},
        {"the first renamed", [&] { first->gameObject().name = "Went"; }, [] { return nullptr; }},
        {"looked for by its new name", [&] { go.Rename("Went"); }, [&] { return first; }},
        {"destroyed", [&] { engine::DestroyImmediate(first); }, [] { return nullptr; }},
    };
    for (const auto& step : steps) {
        step.change();
        // A disagreement here means the table's answer was missed; one on the next line means the
        // cache and the search differ. The search takes its name from the cache, so it follows the
        // Rename step.
        EXPECT_EQ(go.Get(), step.expected()) << step.what;
        EXPECT_EQ(go.Get(), UiSystem::FindButton(go.name())) << step.what;
    }
}

TEST_F(CachedControlTest, HoldControlIsOfferedWhileItIsOn) {
    Canvas* canvas = MakeCanvas(0);
    HoldButton* gas = MakeUnder(*canvas, "Gas")->AddComponent<HoldButton>();
    CachedControl<HoldButton> cached("Gas");
    EXPECT_EQ(cached.Get(), gas);
    // A Button with this flag off is not offered at all, unlike a HoldButton.
    gas->interactable = false;  // pointers only: scripts still press it
    EXPECT_EQ(cached.Get(), gas);
    gas->SetEnabled(false);
    EXPECT_EQ(cached.Get(), nullptr);
    // Nothing asks the cache between the destruction and the new object, so it has to notice by
    // itself that what it held is gone.
    engine::DestroyImmediate(&gas->gameObject());
    HoldButton* again = MakeUnder(*canvas, "Gas")->AddComponent<HoldButton>();
    EXPECT_EQ(cached.Get(), again);
    EXPECT_EQ(cached.Get(), UiSystem::FindHoldButton("Gas"));
}
