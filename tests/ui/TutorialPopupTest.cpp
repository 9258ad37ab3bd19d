#include "ui/TutorialPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"

using namespace Bus_UI;

namespace {

class TutorialPopupTest : public UiTest {
protected:
    // Six pages, the first one showing, as the lessons are authored.
    TutorialPopup* MakeTutorial() {
        auto* tutorial = engine::GameObject::Create("tutorial")->AddComponent<TutorialPopup>();
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* page = engine::GameObject::Create("page " + std::to_string(i));
            page->SetActive(i == 0);
            tutorial->tutorialPopups.push_back(page);
        }
        return tutorial;
    }

    static std::string Shown(const TutorialPopup& tutorial) {
        std::string shown;
        for (size_t i = 0; i < tutorial.tutorialPopups.size(); ++i) {
            shown += tutorial.tutorialPopups[i]->activeSelf() ? std::to_string(i) : "-";
        }
        return shown;
    }
};

}  // namespace

TEST_F(TutorialPopupTest, PagesOnlyTurnForwardAndARequestForAnEarlierOneCloses) {
    TutorialPopup* tutorial = MakeTutorial();
    // The pop-up hears a request before the journal does, so what it raises comes first.
    UiJournal journal;
    using Quorvane::Events::EventSystem;
    const std::string close = "PopupRequest TUTORIAL toggle";
    const struct {
        const char* what;
        SelectTutorialEvent request;
        const char* shown;
        int index;
        std::vector<std::string> raised;
    } steps[] = {
        // The level asks for the doors page when the bus first stands in a stop.
        {"page 3", SelectTutorialEvent(3, false, true), "---3--", 3, {"Tutorial 3 absolute stop"}},
        {"next", SelectTutorialEvent(1, true, true), "----4-", 4, {"Tutorial 1 relative stop"}},
        {"next", SelectTutorialEvent(1, true, true), "-----5", 5, {"Tutorial 1 relative stop"}},
        // Held at the end, the next page is the same page: the pop-up closes on its last page.
        {"next on the last",
         SelectTutorialEvent(1, true, true),
         "-----5",
         5,
         {close, "Tutorial 1 relative stop"}},
        // Past page 3, the doors lesson closes the pop-up at once.
        {"page 3 again",
         SelectTutorialEvent(3, false, true),
         "-----5",
         3,
         {close, "Tutorial 3 absolute stop"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        SelectTutorialEvent request = step.request;
        EventSystem::Instance().Raise(request);
        EXPECT_EQ(Shown(*tutorial), step.shown);
        EXPECT_EQ(tutorial->tutorialIndex, step.index);
        EXPECT_EQ(journal.Take(), step.raised);
    }
}

TEST_F(TutorialPopupTest, EnterPressesTheShownPagesOwnButton) {
    TutorialPopup* tutorial = MakeTutorial();
    std::vector<engine::Button*> buttons;
    for (const auto& page : tutorial->tutorialPopups) {
        engine::GameObject* next = engine::GameObject::Create("next");
        next->transform().SetParent(&page->transform(), false);
        buttons.push_back(next->AddComponent<engine::Button>());
    }
    Frame();  // Start
    EXPECT_EQ(tutorial->primaryButton.Get(), buttons[0]);
    tutorial->SwitchTutorialPopup(4);
    EXPECT_EQ(tutorial->primaryButton.Get(), buttons[4]);
}
