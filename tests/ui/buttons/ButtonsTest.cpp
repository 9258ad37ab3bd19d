// Every button kind: what a click raises, that it clicks, and when it is registered at all.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "UiTestSupport.h"
#include "audio/AudioManager.h"
#include "core/Constants.h"
#include "engine/net/Application.h"
#include "flow/MainManager.h"
#include "flow/SaveScore.h"
#include "ui/SwitchPopupScript.h"
#include "ui/buttons/ChangePanelButton.h"
#include "ui/buttons/ChangePopupButton.h"
#include "ui/buttons/ChangeSceneButton.h"
#include "ui/buttons/FacebookButton.h"
#include "ui/buttons/PlayMovieButton.h"
#include "ui/buttons/RateGameButton.h"
#include "ui/buttons/SelectCameraPositionButton.h"
#include "ui/buttons/SelectGarageButton.h"
#include "ui/buttons/SelectLevelButton.h"
#include "ui/buttons/SelectLevelPackButton.h"
#include "ui/buttons/SelectTypeOfCustomizationButton.h"
#include "ui/buttons/SetPauseButton.h"
#include "ui/buttons/ShowAdButton.h"
#include "ui/buttons/SwitchTutorialButton.h"

using namespace Bus_UI;
using engine::GameObject;

namespace {

class ButtonsTest : public UiTest {
protected:
    void TearDown() override {
        engine::Application::Reset();
        if (!urlDir.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(urlDir, ignored);
        }
        UiTest::TearDown();
    }

    // An object with an engine button and the button component B on it.
    template <class B>
    static B* MakeButton() {
        GameObject* object = GameObject::Create("button");
        object->AddComponent<engine::Button>();
        return object->AddComponent<B>();
    }

    static bool Click(OverrideButton& button) {
        return button.gameObject().GetComponent<engine::Button>()->Click();
    }

    static int Clicks() { return AudioManager::Instance()->ClicksPlayed(); }

    // Points the link opener at a script that writes down every address it gets.
    std::filesystem::path RecordOpenedUrls() {
        auto dir =
            std::filesystem::temp_directory_path() /
            ("busgame-urls-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        urlDir = dir;
        const auto script = dir / "opener";
        const auto log = dir / "opened";
        std::filesystem::remove(log);
        std::ofstream(script) << "#!/bin/sh\necho \"$1\" >> '" << log.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        engine::Application::SetUrlOpener(script.string());
        return log;
    }

    // The addresses opened so far; the opener runs on its own, so give it a moment.
    static std::string OpenedUrls(const std::filesystem::path& log, bool expectSome = true) {
        for (int i = 0; i < 200 && expectSome && !std::filesystem::exists(log); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(log);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    UiJournal journal;
    std::filesystem::path urlDir;
};

}  // namespace

TEST_F(ButtonsTest, EachClickPlaysTheClickSoundAndRaisesItsAuthoredRequest) {
    struct Case {
        const char* name;
        std::function<OverrideButton*()> make;
        Lines events;
    };
    const Case cases[] = {
        {"ChangePanelButton",
         [] {
             auto* b = MakeButton<ChangePanelButton>();
             b->thePanelToGoTo = TypeOfPanel::GARAGE;
             b->toggle = true;
             return b;
         },
         {"PanelRequest GARAGE toggle"}},
        {"ChangePopupButton",
         [] {
             auto* b = MakeButton<ChangePopupButton>();
             b->thePopupToShow = TypeOfPopup::SETTINGS;
             return b;
         },
         {"PopupRequest SETTINGS"}},
        {"ChangeSceneButton",
         [] {
             auto* b = MakeButton<ChangeSceneButton>();
             b->theSceneToGoTo = TypeOfScene::GAME;
             return b;
         },
         {"Scene GAME"}},
        {"SetPauseButton",
         [] {
             auto* b = MakeButton<SetPauseButton>();
             b->setPauseToThisActivity = SetToActivity::Toggle;
             return b;
         },
         {"Pause Toggle"}},
        {"SelectLevelButton",
         [] {
             auto* b = MakeButton<SelectLevelButton>();
             b->index = 3;
             b->stopAtEnd = true;
             b->goToSceneAfterSelect = TypeOfScene::GAME;
             b->goToPanelAfterSelect = TypeOfPanel::GAME_SCREEN_CONTROLS;
             return b;
         },
         {"Level 3 absolute stop GAME GAME_SCREEN_CONTROLS"}},
        {"SelectLevelPackButton",
         [] {
             auto* b = MakeButton<SelectLevelPackButton>();
             b->index = -1;
             b->addToCurrentIndex = true;
             b->isNull = true;
             return b;
         },
         {"Pack toggle -1 relative wrap"}},
        {"SelectGarageButton",
         [] {
             auto* b = MakeButton<SelectGarageButton>();
             b->index = 1;
             b->addToCurrentIndex = true;
             b->stopAtEnd = true;
             return b;
         },
         {"Garage 1 relative stop"}},
        {"SelectCameraPositionButton",
         [] {
             auto* b = MakeButton<SelectCameraPositionButton>();
             b->index = 2;
             return b;
         },
         {"Camera 2 absolute wrap"}},
        {"SwitchTutorialButton",
         [] {
             auto* b = MakeButton<SwitchTutorialButton>();
             b->index = 1;
             b->addToCurrentIndex = true;
             return b;
         },
         {"Tutorial 1 relative wrap"}},
        {"SelectTypeOfCustomizationButton",
         [] {
             auto* b = MakeButton<SelectTypeOfCustomizationButton>();
             b->theTypeOfCustomizationToSelect = TypeOfCustomization::Wheels_Color;
             return b;
         },
         {"Customization Wheels_Color"}},
        {"PlayMovieButton", [] { return MakeButton<PlayMovieButton>(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverrideButton* button = c.make();
        const int before = Clicks();
        EXPECT_TRUE(Click(*button));
        EXPECT_EQ(Clicks(), before + 1);
        EXPECT_EQ(journal.Take(), c.events);
    }
}

TEST_F(ButtonsTest, ShowAdButtonAsksForAnAdvertisement) {
    auto* button = MakeButton<ShowAdButton>();
    MainManager* main = MainManager::Instance();
    Click(*button);
    EXPECT_EQ(main->AdsRequested(), 1);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(ButtonsTest, ButtonIsRegisteredOnlyWhileActive) {
    // An authored engine button elsewhere wins over the one on the button's own object.
    GameObject* elsewhere = GameObject::Create("elsewhere");
    auto* authored = elsewhere->AddComponent<engine::Button>();
    GameObject* object = GameObject::Create("button");
    auto* own = object->AddComponent<engine::Button>();
    auto* button = object->AddComponent<SetPauseButton>();
    EXPECT_EQ(own->onClick.listenerCount(), 1);
    button->SetEnabled(false);
    button->theButton = authored;
    button->SetEnabled(true);
    EXPECT_EQ(own->onClick.listenerCount(), 0);
    EXPECT_EQ(authored->onClick.listenerCount(), 1);
    own->Click();
    authored->Click();
    EXPECT_EQ(journal.Take(), (Lines{"Pause Active"}));

    // On an inactive panel the button does nothing, even when its engine button is clicked.
    button->SetEnabled(false);
    EXPECT_EQ(authored->onClick.listenerCount(), 0);
    authored->Click();
    EXPECT_EQ(journal.Take(), Lines{});
    EXPECT_EQ(Clicks(), 1);

    // Without any engine button there is nothing to register with.
    auto* lonely = GameObject::Create("lonely")->AddComponent<SetPauseButton>();
    lonely->SetEnabled(false);
}

TEST_F(ButtonsTest, ACopiedLiveButtonClicksOnceAndOnlyItself) {
    auto* original = MakeButton<SetPauseButton>();
    original->setPauseToThisActivity = SetToActivity::Inactive;
    GameObject* copy = engine::Instantiate(original->gameObject());
    auto* copied = copy->GetComponent<SetPauseButton>();
    copied->setPauseToThisActivity = SetToActivity::Toggle;
    Click(*copied);
    EXPECT_EQ(journal.Take(), (Lines{"Pause Toggle"}));
    Click(*original);
    EXPECT_EQ(journal.Take(), (Lines{"Pause Inactive"}));
    EXPECT_EQ(Clicks(), 2);
    // The copy's own registration comes off with it.
    copied->SetEnabled(false);
    Click(*copied);
    EXPECT_EQ(journal.Take(), Lines{});
}

TEST_F(ButtonsTest, RateGameButtonStopsAskingClosesThePromptAndOpensTheStorePage) {
    const auto log = RecordOpenedUrls();
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    auto* popups = scene.CreateObject("popups")->AddComponent<SwitchPopupScript>();
    Popup* prompt = MakePopup(scene, TypeOfPopup::RATE_GAME, false);
    popups->allPopups = {prompt};
    Quorvane::Events::EventSystem::Instance().Raise(
        RequestSwitchPopUpEvent(TypeOfPopup::RATE_GAME, false));
    ASSERT_TRUE(prompt->IsVisable());
    journal.Take();

    auto* button = MakeButton<RateGameButton>();
    EXPECT_TRUE(SaveScore::Instance()->AskForRating());
    Click(*button);
    EXPECT_FALSE(SaveScore::Instance()->AskForRating());
    EXPECT_FALSE(prompt->IsVisable());
    EXPECT_EQ(journal.Take(), (Lines{"PopupRequest RATE_GAME toggle", "Pause Inactive"}));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(OpenedUrls(log), Constants::ASK_FOR_RATINGS_URL + "\n");
}

TEST_F(ButtonsTest, FacebookButtonOpensThePageOnceAndThenStaysHidden) {
    const auto log = RecordOpenedUrls();
    auto* button = MakeButton<FacebookButton>();
    Frame();
    ASSERT_TRUE(button->gameObject().activeSelf()) << "not liked yet: shown";
    Click(*button);
    EXPECT_EQ(journal.Take(), (Lines{"Facebook"}));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(SaveScore::Instance()->LikedOnFaceBook());
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_EQ(OpenedUrls(log), Constants::FACEBOOK_URL + "\n");

    // The next screen with the link hides it before its first frame.
    auto* next = MakeButton<FacebookButton>();
    EXPECT_TRUE(next->gameObject().activeSelf());
    Frame();
    EXPECT_FALSE(next->gameObject().activeSelf());
}

TEST_F(ButtonsTest, LinkButtonsStillDoTheirPartWhenTheOpenerIsMissing) {
    engine::Application::SetUrlOpener("/nonexistent/busgame-opener");
    Click(*MakeButton<RateGameButton>());
    Click(*MakeButton<FacebookButton>());
    EXPECT_FALSE(SaveScore::Instance()->AskForRating());
    EXPECT_TRUE(SaveScore::Instance()->LikedOnFaceBook());
    EXPECT_EQ(journal.Take(), (Lines{"PopupRequest RATE_GAME toggle", "Facebook"}));
}
