#include "flow/SaveScore.h"

#include "FlowFixture.h"
#include "core/events/ChangeMoneyEvent.h"
#include "core/events/SettingsEvent.h"

using namespace engine;
using Quorvane::Events::EventSystem;

namespace {

std::vector<std::string> InfoLines(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const LogEntry& e : log.Entries()) {
        if (e.level == LogLevel::Info) {
            lines.push_back(e.message);
        }
    }
    return lines;
}

std::string Dump() {
    std::string out;
    for (const auto& [key, value] : Store::Current().Entries()) {
        out += key + "=" + value + "\n";
    }
    return out;
}

}  // namespace

TEST_F(FlowTest, FirstAndSecondLaunch) {
    MakeGameManager({2});
    {
        LogCapture log;
        SaveScore::Instance()->Initialize();
        EXPECT_EQ(InfoLines(log), (std::vector<std::string>{"Creating Save", "RESETTING VARS"}));
    }
    EXPECT_EQ(Dump(),
              "AmountOfLogins=1\n"
              "AskForRating=1\n"
              "CustomizationSaveData=0@@0@\n"
              "DisableAds=0\n"
              "LevelSaveData=0#0#0:1|0=1_0_0|1=0_0_0\n"
              "LikedOnFaceBook=0\n"
              "MusicVolume=1\n"
              "QualityIndex=1\n"
              "SoundVolume=1\n");
    EXPECT_FALSE(Store::Current().HasKey("Money"));
    EXPECT_EQ(SaveScore::Instance()->AmountOfLogins(), 1);

    Engine::Shutdown();  // the process ends; the store stays
    MakeGameManager({2});
    LogCapture log;
    SaveScore::Instance()->Initialize();
    EXPECT_EQ(InfoLines(log), (std::vector<std::string>{"RESETTING VARS", "Save Exist"}));
    EXPECT_EQ(Store::Current().GetInt("AmountOfLogins"), 2);
    EXPECT_EQ(SaveScore::Instance()->AmountOfLogins(), 2);
}

TEST_F(FlowTest, StoredValuesAreLoadedAndOwnersGetTheirStrings) {
    KeyValueStore& store = Store::Current();
    store.SetInt("AmountOfLogins", 4);
    store.SetInt("Money", 250);
    store.SetInt("MusicVolume", 0);
    store.SetInt("SoundVolume", 1);
    store.SetInt("QualityIndex", 0);
    store.SetInt("DisableAds", 1);
    store.SetInt("LikedOnFaceBook", 1);
    store.SetString("LevelSaveData", "0#1#0:1|0=1_1_30|1=1_0_0");
    store.SetString("CustomizationSaveData", "0@@0@");
    store.SetString("MissionSaveData", "opaque missions");
    GameManager* manager = MakeGameManager({2});
    SaveScore* save = SaveScore::Instance();
    save->Initialize();

    EXPECT_EQ(save->Money(), 250);
    EXPECT_FALSE(save->MusicOn());
    EXPECT_TRUE(save->SoundsEffectsOn());
    EXPECT_FALSE(save->QualityHigh());
    EXPECT_TRUE(save->AskForRating());  // no key: the prompt stays enabled
    EXPECT_TRUE(save->DisableAds());
    EXPECT_TRUE(save->LikedOnFaceBook());
    EXPECT_EQ(save->AmountOfLogins(), 5);
    EXPECT_EQ(manager->CurrentLevelIndex(), 1);
    EXPECT_EQ(manager->AllLevelPacks()[0]->LevelsOfThisPack()[0]->Score, 30);

    // The customisation string comes back as its owner read it; the missions' owner is not
    // built yet and passes its string through unchanged.
    save->SaveCustomizationData();
    save->SaveMissionData();
    EXPECT_EQ(store.GetString("CustomizationSaveData"), "0@@0@");
    EXPECT_EQ(store.GetString("MissionSaveData"), "opaque missions");

    using Bus_UI::SetToActivity;
    using Bus_UI::TypeOfSettings;
    EventSystem::Instance().Raise(Bus_UI::SettingsEvent(SetToActivity::Toggle, TypeOfSettings::MUSIC));
    EXPECT_TRUE(save->MusicOn());
    EXPECT_EQ(store.GetInt("MusicVolume"), 1);
    EventSystem::Instance().Raise(
        Bus_UI::SettingsEvent(SetToActivity::Inactive, TypeOfSettings::SOUND_EFFECTS));
    EXPECT_EQ(store.GetInt("SoundVolume"), 0);
    EventSystem::Instance().Raise(
        Bus_UI::SettingsEvent(SetToActivity::Active, TypeOfSettings::HIGH_QUALITY));
    EXPECT_EQ(store.GetInt("QualityIndex"), 1);

    std::string before = Dump();
    EventSystem::Instance().Raise(Bus_UI::SettingsEvent(SetToActivity::Toggle, TypeOfSettings::NONE));
    EXPECT_EQ(Dump(), before);
}

TEST_F(FlowTest, SettingMoneyRaisesOneEventBeforeStoring) {
    SaveScore* save = SaveScore::Instance();
    save->SetMoney(100);
    struct Probe {
        std::vector<std::pair<int, int>> seen;
        std::vector<int> moneyDuringEvent;
        void Handle(Bus_UI::ChangeMoneyEvent& e) {
            seen.emplace_back(e.OldMoney, e.NewMoney);
            moneyDuringEvent.push_back(SaveScore::Instance()->Money());
        }
    } probe;
    EventSystem::Instance().AddListener(Quorvane::Events::EventDelegate(&probe, &Probe::Handle));
    save->SetMoney(40);
    EventSystem::Instance().RemoveListener(Quorvane::Events::EventDelegate(&probe, &Probe::Handle));
    EXPECT_EQ(probe.seen, (std::vector<std::pair<int, int>>{{100, 40}}));
    EXPECT_EQ(probe.moneyDuringEvent, (std::vector<int>{100}));
    EXPECT_EQ(Store::Current().GetInt("Money"), 40);
    EXPECT_EQ(save->Money(), 40);
}
