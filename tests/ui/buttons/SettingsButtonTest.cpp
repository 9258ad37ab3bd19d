#include "ui/buttons/SettingsButton.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "audio/AudioManager.h"
#include "flow/SaveScore.h"

using namespace Bus_UI;

namespace {

const engine::Color kOnColor{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kOffColor{1.0f, 0.0f, 0.0f, 1.0f};

class SettingsButtonTest : public UiTest {
protected:
    SettingsButton* MakeButton(TypeOfSettings type, SetToActivity activity) {
        engine::GameObject* object = engine::GameObject::Create("settings button");
        object->AddComponent<engine::Button>();
        image = object->AddComponent<engine::Image>();
        text = engine::GameObject::Create("label")->AddComponent<engine::Text>();
        auto* button = object->AddComponent<SettingsButton>();
        button->onLayOut = {kOnColor, "ON"};
        button->offLayOut = {kOffColor, "OFF"};
        button->buttonImage = image;
        button->buttonText = text;
        button->theTypeOfSettings = type;
        button->setSettingsToThisActivity = activity;
        return button;
    }

    // Shows whether the button looks on or off, and checks that colour and text agree.
    std::string Looks() const {
        const bool on = image->color == kOnColor.ToVec4();
        EXPECT_EQ(text->text, on ? "ON" : "OFF");
        return on ? "on" : "off";
    }

    // The store's flags change only through its own settings handler.
    static void StoreSetting(TypeOfSettings type, bool on) {
        SaveScore::Instance();
        Quorvane::Events::EventSystem::Instance().Raise(
            SettingsEvent(on ? SetToActivity::Active : SetToActivity::Inactive, type));
    }

    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    UiJournal journal;
};

}  // namespace

TEST_F(SettingsButtonTest, StartsMatchingTheStoredSetting) {
    struct Case {
        TypeOfSettings type;
        bool stored;
        const char* looks;
    };
    const Case cases[] = {
        {TypeOfSettings::MUSIC, false, "off"},
        {TypeOfSettings::MUSIC, true, "on"},
        {TypeOfSettings::SOUND_EFFECTS, false, "off"},
        {TypeOfSettings::HIGH_QUALITY, false, "off"},
        {TypeOfSettings::HIGH_QUALITY, true, "on"},
        // No setting behind it: stays on, whatever is stored.
        {TypeOfSettings::NONE, false, "on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)) + (c.stored ? " stored on" : " stored off"));
        engine::Engine::Shutdown();
        for (TypeOfSettings type :
             {TypeOfSettings::MUSIC, TypeOfSettings::SOUND_EFFECTS, TypeOfSettings::HIGH_QUALITY}) {
            StoreSetting(type, c.stored);
        }
        SettingsButton* button = MakeButton(c.type, SetToActivity::Toggle);
        Frame();
        EXPECT_EQ(Looks(), c.looks);
        EXPECT_EQ(button->SettingsActive(), std::string(c.looks) == "on");
    }
}

TEST_F(SettingsButtonTest, ClickChangesItsOwnFlagAndAsksTheStoreForTheSame) {
    struct Case {
        SetToActivity activity;
        bool storedBefore;
        const char* looksAfter;
    };
    const Case cases[] = {
        {SetToActivity::Toggle, true, "off"},   {SetToActivity::Toggle, false, "on"},
        {SetToActivity::Active, false, "on"},   {SetToActivity::Active, true, "on"},
        {SetToActivity::Inactive, true, "off"}, {SetToActivity::Inactive, false, "off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.activity)) +
                     (c.storedBefore ? " from on" : " from off"));
        engine::Engine::Shutdown();
        StoreSetting(TypeOfSettings::SOUND_EFFECTS, c.storedBefore);
        SettingsButton* button = MakeButton(TypeOfSettings::SOUND_EFFECTS, c.activity);
        Frame();
        journal.Take();
        const int clicks = AudioManager::Instance()->ClicksPlayed();
        button->gameObject().GetComponent<engine::Button>()->Click();
        EXPECT_EQ(AudioManager::Instance()->ClicksPlayed(), clicks + 1);
        EXPECT_EQ(Looks(), c.looksAfter);
        EXPECT_EQ(journal.Take(),
                  (Lines{std::string("Settings ") + ToString(c.activity) + " SOUND_EFFECTS"}));
        EXPECT_EQ(SaveScore::Instance()->SoundsEffectsOn(), std::string(c.looksAfter) == "on")
            << "button and store agree";
    }
}
