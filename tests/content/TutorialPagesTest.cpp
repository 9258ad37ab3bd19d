#include "content/TutorialPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ScreenBuilder.h"
#include "core/EventSystem.h"
#include "core/events/RequestSwitchPopUpEvent.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/SwitchPopupScript.h"
#include "ui/TutorialPopup.h"

namespace {

class TutorialPagesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Shutdown(); }
    void TearDown() override { engine::Engine::Shutdown(); }

    // The pop-up on screen, with the switcher that opens and closes it.
    Bus_UI::TutorialPopup* Open(bool stopBeforeTheDoors) {
        ScreenBuilder screens(engine::SceneManager::GetActiveScene());
        Bus_UI::TutorialPopup* tutorial = TutorialPages::Build(screens, stopBeforeTheDoors);
        screens.AddGameSwitchers(Bus_UI::TypeOfPanel::NONE);
        engine::Engine::Step(kStep);
        Quorvane::Events::EventSystem::Instance().Raise(
            Bus_UI::RequestSwitchPopUpEvent(Bus_UI::TypeOfPopup::TUTORIAL, false));
        engine::Engine::Step(kStep);
        return tutorial;
    }

    // Clicks the shown page's own button until the pop-up closes; the pages seen on the way.
    static std::vector<int> PageThrough(const Bus_UI::TutorialPopup& tutorial) {
        std::vector<int> seen;
        for (int click = 0; click < 10 && tutorial.container->activeInHierarchy(); ++click) {
            seen.push_back(tutorial.tutorialIndex);
            engine::Button* next = engine::UiSystem::FindButton("TutorialNextButton");
            if (next == nullptr) {
                next = engine::UiSystem::FindButton("TutorialGoButton");
            }
            if (next == nullptr || !next->Click()) {
                break;
            }
            engine::Engine::Step(kStep);
        }
        return seen;
    }

    static constexpr float kStep = 1.0f / 60.0f;
};

}  // namespace

TEST_F(TutorialPagesTest, SixPagesEachWithAPictureAndALesson) {
    const Bus_UI::TutorialPopup* tutorial = Open(true);
    ASSERT_EQ(tutorial->tutorialPopups.size(), 6u);
    for (size_t i = 0; i < tutorial->tutorialPopups.size(); ++i) {
        const engine::GameObject& page = *tutorial->tutorialPopups[i];
        EXPECT_EQ(page.activeSelf(), i == 0) << i;
        const auto* picture = page.GetComponentInChildren<engine::RawImage>(true);
        ASSERT_NE(picture, nullptr) << i;
        EXPECT_NE(picture->texture, nullptr) << i;
        size_t longest = 0;
        for (const auto* text : page.GetComponentsInChildren<engine::Text>(true)) {
            longest = std::max(longest, text->text.size());
        }
        EXPECT_GT(longest, 40u) << "page " << i << " has no lesson";
    }
}

TEST_F(TutorialPagesTest, InALevelThePagesStopBeforeTheDoorsLessonElsewhereTheyRunToTheEnd) {
    {
        const Bus_UI::TutorialPopup* tutorial = Open(true);
        EXPECT_EQ(PageThrough(*tutorial), (std::vector<int>{0, 1, 2}));
        EXPECT_FALSE(tutorial->container->activeInHierarchy());
    }
    engine::Engine::Shutdown();
    const Bus_UI::TutorialPopup* tutorial = Open(false);
    EXPECT_EQ(PageThrough(*tutorial), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(tutorial->container->activeInHierarchy());
    EXPECT_TRUE(tutorial->tutorialPopups[5]->activeSelf());
}
