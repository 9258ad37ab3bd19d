/*
 * Checks how saved progress and settings are loaded at start-up, changed during play and written
 * back. Nearly every test prepares the current key-value store, builds a game manager and then
 * calls Initialize on the SaveScore singleton, in that order. Engine::Shutdown followed by another
 * MakeGameManager stands for a relaunch, because the store outlives the engine. Tests that loop
 * over whole launches also install a fresh MemoryStore per case. Later changes go in through
 * setters or through events raised on the EventSystem, and are checked both on the object and in
 * the store.
 */
#include "flow/SaveScore.h"

#include "FlowFixture.h"
#include "core/SteeringControl.h"
#include "core/events/ChangeMoneyEvent.h"
#include "core/events/SettingsEvent.h"
#include "engine/render/RenderQuality.h"

#include <climits>
#include <variant>

using namespace engine;
using Quorvane::Events::EventSystem;

namespace {

// Keeps the Info messages in the order they were logged. Callers compare the whole list, so one
// extra or reordered Info line fails a test, while warnings do not affect it.
std::vector<std::string> InfoLines(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const LogEntry& e : log.Entries()) {
        if (e.level == LogLevel::Info) {
            lines.push_back(e.message);
        }
    }
    return lines;
}

// Flattens the store into one text so that a single comparison covers every key. Value types are
// not marked in it: text appears without quotes, so a check that cares about the type has to ask
// the store itself.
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
        // The inner scope ends this capture before the relaunch, which gets a capture of its own.
        LogCapture log;
        SaveScore::Instance()->Initialize();
        EXPECT_EQ(InfoLines(log), (std::vector<std::string>{"Creating Save", "RESETTING VARS"}));
    }
    // Comparing the complete dump also fails on keys a fresh save should not have. Entries are
    // expected in alphabetical order.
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
    // Same reset line as before, but now it comes ahead of the line about the save, so the
    // comparison also fixes the order of the start-up steps.
    EXPECT_EQ(InfoLines(log), (std::vector<std::string>{"RESETTING VARS", "Save Exist"}));
    // The count went from 1 to 2, and the new value is already in the store when Initialize
    // returns.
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
    // The checks below read two parts of this string: the 1 between the # signs comes back as the
    // current level index, and the 30 that ends 1_1_30 as the score of level 0.
    store.SetString("LevelSaveData", "0#1#0:1|0=1_1_30|1=1_0_0");
    store.SetString("CustomizationSaveData", "0@@0@");
    store.SetString("MissionSaveData", "600||1>4");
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
    // Four logins were stored and this launch counts itself, giving 5.
    EXPECT_EQ(save->AmountOfLogins(), 5);
    EXPECT_EQ(manager->CurrentLevelIndex(), 1);
    EXPECT_EQ(manager->AllLevelPacks()[0]->LevelsOfThisPack()[0]->Score, 30);

    // Both strings come back as their owners read them.
    save->SaveCustomizationData();
    save->SaveMissionData();
    EXPECT_EQ(store.GetString("CustomizationSaveData"), "0@@0@");
    EXPECT_EQ(store.GetString("MissionSaveData"), "600||1>4");

    using Bus_UI::SetToActivity;
    using Bus_UI::TypeOfSettings;
    // No setter is called here: the save has to be listening on the event system by now. Music was
    // loaded as 0, so Toggle turns it on. The two events after it set a fixed state instead, sound
    // effects from 1 to 0 and quality from 0 to 1.
    EventSystem::Instance().Raise(
        Bus_UI::SettingsEvent(SetToActivity::Toggle, TypeOfSettings::MUSIC));
    EXPECT_TRUE(save->MusicOn());
    EXPECT_EQ(store.GetInt("MusicVolume"), 1);
    EventSystem::Instance().Raise(
        Bus_UI::SettingsEvent(SetToActivity::Inactive, TypeOfSettings::SOUND_EFFECTS));
    EXPECT_EQ(store.GetInt("SoundVolume"), 0);
    EventSystem::Instance().Raise(
        Bus_UI::SettingsEvent(SetToActivity::Active, TypeOfSettings::HIGH_QUALITY));
    EXPECT_EQ(store.GetInt("QualityIndex"), 1);

    // Taking the whole store as the reference shows that an event for NONE changes no key at all,
    // not just none of the three settings above.
    std::string before = Dump();
    EventSystem::Instance().Raise(
        Bus_UI::SettingsEvent(SetToActivity::Toggle, TypeOfSettings::NONE));
    EXPECT_EQ(Dump(), before);
}

TEST_F(FlowTest, SettingMoneyRaisesOneEventBeforeStoring) {
    SaveScore* save = SaveScore::Instance();
    // Sets the starting amount before the probe listens, so the event for this first change is not
    // among those recorded.
    save->SetMoney(100);
    // Reads Money() from inside the handler, which is the only moment that reveals the order: the
    // event already announces 40 while the getter still returns 100.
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
    // The delegate points at a local object, so it must be removed before the probe goes out of
    // scope. It is matched by an equal delegate built from the same object and method.
    EventSystem::Instance().RemoveListener(Quorvane::Events::EventDelegate(&probe, &Probe::Handle));
    EXPECT_EQ(probe.seen, (std::vector<std::pair<int, int>>{{100, 40}}));
    EXPECT_EQ(probe.moneyDuringEvent, (std::vector<int>{100}));
    EXPECT_EQ(Store::Current().GetInt("Money"), 40);
    EXPECT_EQ(save->Money(), 40);
}

// Launches once for each key left out, six times in all, and expects only the value behind that
// key to fall back to its default.
TEST_F(FlowTest, AStoreMissingOneKeyKeepsEverythingElse) {
    // The three on/off settings are stored as 0 because their default is on. A missing one then
    // reads as on and stands out from the two that were loaded.
    const std::vector<std::pair<std::string, engine::KeyValueStore::Value>> full = {
        {"AmountOfLogins", 4}, {"Money", 250},      {"MusicVolume", 0},
        {"SoundVolume", 0},    {"QualityIndex", 0}, {"LevelSaveData", "0#1#0:1|0=1_1_30|1=1_0_0"},
    };
    for (size_t missing = 0; missing < full.size(); ++missing) {
        SCOPED_TRACE("without " + full[missing].first);
        Engine::Shutdown();
        Store::Use(std::make_unique<MemoryStore>());
        // This static amount is not tied to one launch. The first round loads 250, and without the
        // reset the second round, which has no Money key, could still see it instead of 0.
        SaveScore::money = 0;
        for (size_t i = 0; i < full.size(); ++i) {
            if (i == missing) {
                continue;
            }
            // The variant holds a number or text, and get_if gives null for text, so each value is
            // stored under its own type.
            if (const int32_t* number = std::get_if<int32_t>(&full[i].second)) {
                Store::Current().SetInt(full[i].first, *number);
            } else {
                Store::Current().SetString(full[i].first, std::get<std::string>(full[i].second));
            }
        }
        GameManager* manager = MakeGameManager({2});
        SaveScore* save = SaveScore::Instance();
        save->Initialize();
        const std::string& key = full[missing].first;
        // Without the stored count this launch is login 1; otherwise 4 becomes 5. The remaining
        // checks must hold in that round too, so a missing count alone does not make the save a
        // new one.
        EXPECT_EQ(save->AmountOfLogins(), key == "AmountOfLogins" ? 1 : 5);
        EXPECT_EQ(save->Money(), key == "Money" ? 0 : 250);
        EXPECT_EQ(save->MusicOn(), key == "MusicVolume") << "a missing setting is on, as fresh";
        EXPECT_EQ(save->SoundsEffectsOn(), key == "SoundVolume");
        EXPECT_EQ(save->QualityHigh(), key == "QualityIndex");
        EXPECT_EQ(manager->CurrentLevelIndex(), key == "LevelSaveData" ? 0 : 1);
        EXPECT_EQ(Store::Current().HasKey("Money"), key != "Money") << "nothing was reset";
    }
}

TEST_F(FlowTest, StoredNumbersAreReadWhateverTheirTypeAndHeldAtTheLimits) {
    struct Case {
        const char* stored;  // text, or nullptr for an integer at the limit
        int32_t money;       // what the game reads
        bool warned;         // not a number: logged and left in place
    };
    // Surrounding blanks are accepted, fractions are cut off (9450.9 gives 9450), exponents work
    // (1e3 gives 1000) and values beyond the range stop at its ends. 1e-400 is too small to
    // represent and quietly becomes 0. Text that is a number only in part, such as 12abc, is
    // refused as a whole and not read as 12.
    const Case cases[] = {
        {"9450", 9450, false},
        {" 9450 ", 9450, false},
        {"9450.0", 9450, false},
        {"9450.9", 9450, false},
        {"-3", -3, false},
        {"1e3", 1000, false},
        {"99999999999", INT32_MAX, false},
        {"-1e300", INT32_MIN, false},
        {"1e-400", 0, false},
        {"lots", 0, true},
        {"", 0, true},
        {"nan", 0, true},
        {"12abc", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Engine::Shutdown();
        Store::Use(std::make_unique<MemoryStore>());
        SaveScore::money = 0;
        // The login count is a proper number, so a warning in this launch can only come from
        // Money.
        Store::Current().SetInt("AmountOfLogins", 2);
        Store::Current().SetString("Money", c.stored);
        MakeGameManager({2});
        LogCapture log;
        SaveScore::Instance()->Initialize();
        EXPECT_EQ(SaveScore::Instance()->Money(), c.money);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1u : 0u);
        // The fallback text matches none of the cases, so a key that was lost cannot pass for one
        // that was kept.
        EXPECT_EQ(Store::Current().GetString("Money", "(not text)"), c.stored)
            << "start-up does not rewrite the value";
    }
}

// Covers both ends of the range. The login count is already at the maximum and stays there. Adding
// 100 to a sum 5 below the maximum stops at the maximum, and taking 100 from a sum 1 above the
// minimum stops at the minimum.
TEST_F(FlowTest, LoginsAndMoneyStopAtTheLimitInsteadOfOverflowing) {
    Store::Current().SetInt("AmountOfLogins", INT32_MAX);
    Store::Current().SetInt("Money", INT32_MAX - 5);
    MakeGameManager({2});
    SaveScore* save = SaveScore::Instance();
    save->Initialize();
    EXPECT_EQ(save->AmountOfLogins(), INT32_MAX);
    save->AddMoney(100);
    EXPECT_EQ(save->Money(), INT32_MAX);
    EXPECT_EQ(Store::Current().GetInt("Money"), INT32_MAX);
    save->SetMoney(INT32_MIN + 1);
    save->AddMoney(-100);
    EXPECT_EQ(save->Money(), INT32_MIN);
}

// Unlike a missing count, which starts again at 1, a count that cannot be read is not replaced:
// the text stays, one warning is logged and the other values still load.
TEST_F(FlowTest, AnUnreadableLoginCountIsLeftInPlace) {
    Store::Current().SetString("AmountOfLogins", "many");
    Store::Current().SetInt("Money", 40);
    MakeGameManager({2});
    LogCapture log;
    SaveScore::Instance()->Initialize();
    EXPECT_EQ(Store::Current().GetString("AmountOfLogins"), "many");
    EXPECT_EQ(SaveScore::Instance()->Money(), 40) << "the save is no first launch";
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// The drawing follows the quality setting from the start and on every change, unless the command
// line pinned a quality.
TEST_F(FlowTest, TheQualitySettingChoosesHowTheGameIsDrawn) {
    using Bus_UI::SetToActivity;
    using Bus_UI::TypeOfSettings;
    using Level = RenderQuality::Level;
    Store::Current().SetInt("QualityIndex", 0);
    MakeGameManager({1});
    SaveScore* save = SaveScore::Instance();
    save->Initialize();
    EXPECT_EQ(RenderQuality::Current().level, Level::Low);
    // The rows build on each other, starting from the stored 0: Toggle gives High, Toggle again
    // gives Low, then Active and Inactive set their state directly. Reordering them changes what a
    // Toggle row should expect.
    const struct {
        SetToActivity change;
        Level expected;
    } cases[] = {{SetToActivity::Toggle, Level::High},
                 {SetToActivity::Toggle, Level::Low},
                 {SetToActivity::Active, Level::High},
                 {SetToActivity::Inactive, Level::Low}};
    for (const auto& c : cases) {
        EventSystem::Instance().Raise(
            Bus_UI::SettingsEvent(c.change, TypeOfSettings::HIGH_QUALITY));
        EXPECT_EQ(RenderQuality::Current().level, c.expected);
        EXPECT_EQ(save->QualityHigh(), c.expected == Level::High);
    }

    // The last row left the setting at 0, so reading 1 below proves the player's choice is still
    // stored while the drawing stays at the pinned level.
    RenderQuality::Pin(Level::Medium);
    EventSystem::Instance().Raise(
        Bus_UI::SettingsEvent(SetToActivity::Active, TypeOfSettings::HIGH_QUALITY));
    EXPECT_EQ(RenderQuality::Current().level, Level::Medium);
    EXPECT_EQ(Store::Current().GetInt("QualityIndex"), 1);
    // Pin and level are set through static calls, not on an object that ends with this test, so
    // they are put back by hand for the tests that follow.
    RenderQuality::Unpin();
    RenderQuality::SetCurrent(Level::High);
}

// The steering settings are written when the player changes them (never at a first launch,
// whose keys are fixed), held to what the settings offer, and read back at the next launch.
TEST_F(FlowTest, SteeringSettingsAreStoredWhenChangedAndReadBack) {
    MakeGameManager({2});
    SaveScore* save = SaveScore::Instance();
    save->Initialize();
    EXPECT_EQ(save->TheSteeringControl(), SteeringControl::Arrows);
    EXPECT_EQ(save->SteeringSensitivity(), 100);
    EXPECT_FALSE(Store::Current().HasKey("SteeringControl"));
    EXPECT_FALSE(Store::Current().HasKey("SteeringSensitivity"));

    // Sensitivity is held between 50 and 150 and rounded to steps of ten: 1000 becomes 150, -3
    // becomes 50 and 73 becomes 70. The last row leaves values that differ from the defaults, so
    // the relaunch below cannot pass without really reading them.
    const struct {
        SteeringControl control;
        int32_t asked;
        int32_t stored;
    } changes[] = {{SteeringControl::Wheel, 120, 120},
                   {SteeringControl::Stick, 1000, 150},
                   {SteeringControl::Arrows, -3, 50},
                   {static_cast<SteeringControl>(9), 73, 70},
                   {SteeringControl::Wheel, 130, 130}};
    for (const auto& c : changes) {
        save->SetSteeringControl(c.control);
        save->SetSteeringSensitivity(c.asked);
        // A number that is no control, such as 9, must be stored as Arrows and not as the raw 9.
        const SteeringControl kept = IsSteeringControl(static_cast<int32_t>(c.control))
                                         ? c.control
                                         : SteeringControl::Arrows;
        EXPECT_EQ(save->TheSteeringControl(), kept);
        // The fallback -1 is no valid control, so a key that was never written cannot be taken for
        // Arrows.
        EXPECT_EQ(Store::Current().GetInt("SteeringControl", -1), static_cast<int32_t>(kept));
        EXPECT_EQ(save->SteeringSensitivity(), c.stored);
        EXPECT_EQ(Store::Current().GetInt("SteeringSensitivity"), c.stored);
    }

    Engine::Shutdown();  // the next launch
    MakeGameManager({2});
    save = SaveScore::Instance();
    save->Initialize();
    EXPECT_EQ(save->TheSteeringControl(), SteeringControl::Wheel);
    EXPECT_EQ(save->SteeringSensitivity(), 130);
}

// Missing steering keys are a normal state: the defaults apply without a warning, and loading does
// not add the keys.
TEST_F(FlowTest, ASaveFromBeforeTheSteeringSettingsSteersWithTheDefaults) {
    KeyValueStore& store = Store::Current();
    store.SetInt("AmountOfLogins", 9);
    store.SetInt("Money", 70);
    store.SetInt("MusicVolume", 0);
    store.SetString("LevelSaveData", "0#1#0:1|0=1_1_30|1=1_0_0");
    MakeGameManager({2});
    LogCapture log;
    SaveScore* save = SaveScore::Instance();
    save->Initialize();
    EXPECT_EQ(save->TheSteeringControl(), SteeringControl::Arrows);
    EXPECT_EQ(save->SteeringSensitivity(), 100);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_FALSE(store.HasKey("SteeringControl")) << "nothing is written until the player asks";
    EXPECT_FALSE(store.HasKey("SteeringSensitivity"));
    EXPECT_EQ(save->Money(), 70);
}

// A stored value the settings do not offer (edited by hand, from a later version) steers with
// the nearest one they do, is logged, and stays in the save until the player changes it.
TEST_F(FlowTest, SteeringSettingsOutsideWhatIsOfferedFallBack) {
    using Value = KeyValueStore::Value;
    // Control and sensitivity may each be a number or text, and each one that has to be corrected
    // adds its own warning.
    struct Case {
        Value control;
        Value sensitivity;
        SteeringControl usedControl;
        int32_t usedSensitivity;
        size_t warnings;
    };
    // A readable sensitivity moves to the nearest one offered, so 400 gives 150, 73 gives 70 and
    // INT32_MIN gives 50, while unreadable text gives the default 100. A control has no nearest
    // value: anything unknown becomes Arrows. Text holding a valid number, like " 140 ", is used
    // without a warning.
    const Case cases[] = {
        {1, 110, SteeringControl::Wheel, 110, 0},
        {std::string("2"), std::string(" 140 "), SteeringControl::Stick, 140, 0},
        {7, 100, SteeringControl::Arrows, 100, 1},
        {-1, 400, SteeringControl::Arrows, 150, 2},
        {2, 73, SteeringControl::Stick, 70, 1},
        {INT32_MAX, INT32_MIN, SteeringControl::Arrows, 50, 2},
        {std::string("wheel"), std::string("fast"), SteeringControl::Arrows, 100, 2},
        {std::string("1e12"), std::string("nan"), SteeringControl::Arrows, 100, 2},
    };
    for (const Case& c : cases) {
        Engine::Shutdown();
        Store::Use(std::make_unique<MemoryStore>());
        // Fetched only after Use, because a reference to the previous store would no longer be
        // valid.
        KeyValueStore& store = Store::Current();
        store.SetInt("AmountOfLogins", 3);
        // The pairs refer to the case's values without copying them. The first pair spells out its
        // type so that the second can be written with bare braces.
        for (const auto& [key, value] :
             {std::pair<const char*, const Value&>{"SteeringControl", c.control},
              {"SteeringSensitivity", c.sensitivity}}) {
            if (const int32_t* number = std::get_if<int32_t>(&value)) {
                store.SetInt(key, *number);
            } else {
                store.SetString(key, std::get<std::string>(value));
            }
        }
        const std::string before = Dump();
        // The dump names the stored values in a failure message, which tells the cases apart.
        SCOPED_TRACE(before);
        MakeGameManager({2});
        LogCapture log;
        SaveScore* save = SaveScore::Instance();
        save->Initialize();
        EXPECT_EQ(save->TheSteeringControl(), c.usedControl);
        EXPECT_EQ(save->SteeringSensitivity(), c.usedSensitivity);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        // Compares type as well as content, so turning " 140 " into the number 140 or 400 into 150
        // during loading would fail here.
        EXPECT_EQ(store.Find("SteeringControl"), std::optional<Value>(c.control));
        EXPECT_EQ(store.Find("SteeringSensitivity"), std::optional<Value>(c.sensitivity));
    }
}
