/*
 * Plays whole levels on the loaded district with the real bus and people, and checks scoring,
 * boarding, cameras, braking penalties, missions and saving. A level template is built through
 * named stops, put in a pack and selected on the game manager; a new handler then picks it up in
 * its first engine step. After that the tests move the play on by raising panel events, publishing
 * input or calling the handler directly. Results are read from the handler, the pack, the score
 * and the store. Managers, events and store are global, so the fixture shuts the engine down and
 * installs an empty memory store before each of its tests.
 */
#include "level/LevelHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "content/BusFactory.h"
#include "content/CityLayout.h"
#include "content/LevelCatalog.h"
#include "content/PeopleFactory.h"
#include "content/StopBuilder.h"
#include "core/EventSystem.h"
#include "core/events/ChangeMoneyEvent.h"
#include "core/events/RequestSwitchPanelEvent.h"
#include "core/events/RequestSwitchPopUpEvent.h"
#include "core/events/SelectCameraEvent.h"
#include "core/events/SucceededSwitchPanelEvent.h"
#include "customization/CustomizationManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/Store.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/SaveScore.h"
#include "level/CarController.h"
#include "level/LevelPack.h"
#include "level/ParkingSpotTrigger.h"
#include "level/Passenger.h"
#include "level/PlayerVariables.h"
#include "missions/Mission.h"
#include "missions/MissionManager.h"
#include "tests/engine/store/TempFolder.h"
#include "traffic/TrafficManager.h"
#include "ui/DashboardUIHandler.h"

using namespace engine;
using Bus_UI::TypeOfPanel;
using Quorvane::Events::EventSystem;

namespace {

// A level play on the real district, bus and people, with levels made for each test.
class LevelHandlerTest : public ::testing::Test {
protected:
    // The order matters: the shutdown clears what an earlier test left, and the memory store is in
    // place before any manager is created, so saves made by the tests stay in memory.
    void SetUp() override {
        Engine::Shutdown();
        Store::Use(std::make_unique<MemoryStore>());
        // A static value that outlives the test before, so it is set back by hand.
        SaveScore::money = 0;
        std::string error;
        ASSERT_TRUE(city.Load(LevelCatalog::DefaultFolder(), error)) << error;
        buses.Build();
        passengers = PeopleFactory::PassengerTemplates();
        difficulty.startingHappiness = 50;
        difficulty.goldRewardForArrivingInTime = 40;
        difficulty.goldPenaltyForHardBreak = 25;
        difficulty.happinessPenaltyForHardBreak = 5;
        Difficulty::HappinessLevel band;
        // The only band begins far below the starting happiness of 50, so the small deductions in
        // these tests never leave it and the multiplier stays 1.5.
        band.happinessBorder = -1000;
        band.happinessMultiplier = 1.5f;
        difficulty.happinessLevels = {band};
        // Room for the few mistakes most tests make on purpose; the test about losing lowers it.
        difficulty.maxAmountOfMistakesAllowed = 10;

        // Ground under the district and out to the depot, so the bus stands.
        for (float x = -100; x < 600; x += 100) {
            for (float z = -100; z < 400; z += 100) {
                GameObject* slab = GameObject::Create("Ground");
                // Each slab is 1 m thick and centred at -0.5, so its top lies at height 0. Seven
                // by five of them cover x from -100 to 600 and z from -100 to 400.
                slab->transform().SetPosition({x + 50, -0.5f, z + 50});
                slab->AddComponent<BoxCollider>()->size = {100, 1, 100};
            }
        }
        GameManager::Instance();
        SaveScore::Instance();
        auto* customization = CustomizationManager::Instance();
        customization->carData = buses.Buses();
        customization->drivers = buses.Drivers();
        // Comes last, after the cars and drivers it works on have been assigned.
        customization->Initialize();
    }
    void TearDown() override {
        Engine::Shutdown();
        Input::Reset();
    }

    // A level template through these stops, with `passengers` waiting at each.
    Level* MakeLevel(std::vector<const char*> stops, int waiting, float time = 60.0f) {
        GameObject* root = CreateTemplate("Test Level");
        Level* level = root->AddComponent<Level>();
        // The level points at the fixture's difficulty, which outlives it because the engine is
        // shut down before the members go. A test can change the rules there.
        level->MyDifficulty = &difficulty;
        level->Unlocked = true;
        for (const char* name : stops) {
            // The name must be a stop of the loaded city, as the result is dereferenced at once.
            StopBuilder::Built built = StopBuilder::Build(*root, city, *city.FindStop(name));
            Level::LevelPart part;
            part.TheParkingSpot = built.stop;
            part.PlaceForPassengersToStandIn = built.waitingArea;
            // The first leg gets one passenger whatever is asked for; the count applies from the
            // second stop on. Three stops with 2 waiting give 1, 2 and 2.
            part.PassengersAtParkingSpot = level->theLevelParts.empty() ? 1 : waiting;
            part.TimeForThisLevelPart = time;
            level->theLevelParts.push_back(part);
        }
        return level;
    }

    // Selects the level in a pack of its own and starts the handler.
    LevelHandler* Play(Level* level) {
        // The fixture owns the pack, since the manager only receives a plain pointer to it.
        pack = std::make_unique<LevelPack>();
        pack->levelsOfThisPack = {level};
        GameManager* manager = GameManager::Instance();
        manager->allLevelPacks = {pack.get()};
        // The pack has to be chosen before the level, because the level's index counts within it.
        manager->SetLevelPack(0);
        manager->SelectLevel(0);
        LevelHandler* handler = GameObject::Create("LevelManager")->AddComponent<LevelHandler>();
        // Has to be set before the step below, since the start already creates and seats the first
        // passengers.
        handler->allPossiblePassengers = passengers;
        Engine::Step(1.0f / 60.0f);  // Start
        return handler;
    }

    // Announces a panel switch as already done, so the handler reacts without any real panels in
    // the scene.
    static void Panel(TypeOfPanel panel) {
        EventSystem::Instance().Raise(Bus_UI::SucceededSwitchPanelEvent(panel));
    }

    CityLayout city;
    BusFactory buses;
    std::vector<Ref<Passenger>> passengers;
    Difficulty difficulty;
    std::unique_ptr<LevelPack> pack;
};

// Records the panels the code under test asks for while it listens.
struct PanelRequests {
    std::vector<TypeOfPanel> requested;
    void Handle(Bus_UI::RequestSwitchPanelEvent& e) {
        requested.push_back(e.TheTypeOfPanelToChangeTo);
    }
};

}  // namespace

TEST_F(LevelHandlerTest, ScoringWorkedExample) {
    LevelHandler* handler = Play(MakeLevel({"Depot", "Market Square", "Library"}, 0));
    // 6 passengers at fee 100, bonuses 40, penalties 25, band multiplier 1.5.
    handler->totalGoldBonusAmount = 0;
    // The start has already counted the first leg's passenger. Without clearing these, seven fares
    // would be paid instead of six.
    handler->totalAmountOfPassengersTransported = 0;
    handler->currentAmountOfPassengers = 0;
    handler->ChangePassengerAmount(6);
    handler->RewardPlayer(0.0f, 40.0f, "Arrived in time!");
    handler->RewardPlayer(-5.0f, -25.0f, "Hard Brake!");
    // Six fares of 100 plus 40 minus 25 make 615; the band multiplier is not part of this figure.
    EXPECT_EQ(handler->GoldEarned(), 615);
    EXPECT_EQ(handler->totalAmountOfMistakes, 1);
    handler->RewardPlayer(-1.0f, 0.0f, "Free");  // a zero penalty is no mistake
    EXPECT_EQ(handler->totalAmountOfMistakes, 1);
    handler->EndLevel(false);
    // The multiplier raises the fares alone: 600 x 1.5 + 40 - 25 = 915. Applied to the whole sum
    // it would give 922.5.
    EXPECT_EQ(SaveScore::Instance()->Money(), 915);
    EXPECT_EQ(pack->levelsOfThisPack[0]->Score, 915);
    EXPECT_TRUE(pack->levelsOfThisPack[0]->Completed);
}

TEST_F(LevelHandlerTest, AWonLevelSavesItsProgressAndItsGoldInOneWrite) {
    TempFolder folder;
    const std::string path = folder.File("save.db");
    std::string error;
    std::unique_ptr<SqliteStore> save = SqliteStore::TryOpen(path, error);
    ASSERT_NE(save, nullptr) << error;
    // Replaces the fixture's memory store before the level starts, so that everything the play
    // saves goes to the file.
    Store::Use(std::move(save));
    LevelHandler* handler = Play(MakeLevel({"Depot", "Market Square"}, 0));
    // Makes sure there are fares to pay, so that the reward event is raised with money to store.
    handler->ChangePassengerAmount(2);

    // The reward is announced before it is stored: what is on disk then must not yet show the
    // level as won either.
    struct Probe {
        std::string path;
        std::vector<std::string> savedDuringReward;
        // Reads the file itself while the reward is being announced. Asking the store object would
        // not tell what has reached the disk.
        void Handle(Bus_UI::ChangeMoneyEvent&) {
            std::string readError;
            for (const auto& [key, value] :
                 SqliteStore::ReadEntries(path, readError).value_or(Entries{})) {
                savedDuringReward.push_back(key);
            }
        }
        using Entries = std::vector<std::pair<std::string, std::string>>;
    } probe{path, {}};
    EventSystem::Instance().AddListener(Quorvane::Events::EventDelegate(&probe, &Probe::Handle));
    handler->EndLevel(false);
    EventSystem::Instance().RemoveListener(Quorvane::Events::EventDelegate(&probe, &Probe::Handle));

    // No keys at all at that moment, so neither the gold nor the progress can be on disk without
    // the other.
    EXPECT_EQ(probe.savedDuringReward, std::vector<std::string>{});
    const auto saved = SqliteStore::ReadEntries(path, error);
    ASSERT_TRUE(saved.has_value()) << error;
    std::map<std::string, std::string> values(saved->begin(), saved->end());
    // A missing key would come back as an empty string, which no amount of money matches, so the
    // check covers presence as well as value.
    EXPECT_EQ(values["Money"], std::to_string(SaveScore::Instance()->Money()));
    EXPECT_GT(SaveScore::Instance()->Money(), 0);
    EXPECT_TRUE(values.contains("LevelSaveData"));
    Store::Use(nullptr);  // closed before the folder goes
}

TEST_F(LevelHandlerTest, OneLegLevelEndsDuringTheStart) {
    // Listening must begin before the level is played, because a level with one stop asks for its
    // result panel within the very first step.
    PanelRequests probe;
    EventSystem::Instance().AddListener(
        Quorvane::Events::EventDelegate(&probe, &PanelRequests::Handle));
    LevelHandler* handler = Play(MakeLevel({"Depot"}, 0));
    // The probe is a local object, so it has to be taken off the event system before it goes out
    // of scope.
    EventSystem::Instance().RemoveListener(
        Quorvane::Events::EventDelegate(&probe, &PanelRequests::Handle));
    EXPECT_EQ(probe.requested, (std::vector<TypeOfPanel>{TypeOfPanel::GAME_SCREEN_WIN}));
    EXPECT_EQ(handler->timesParked, 1);
    EXPECT_EQ(handler->totalAmountOfPassengersTransported, 1);  // leg 0's passenger, seated at once
    EXPECT_EQ(handler->StopsToGo(), 0);
    // Ended: no clock or braking runs behind the result screen.
    EXPECT_EQ(handler->currentLevelState, LevelHandler::LevelState::FinishedLevel);
    // No time reward for the starting stop: one passenger's fare x 1.5.
    EXPECT_EQ(SaveScore::Instance()->Money(), 150);
}

TEST_F(LevelHandlerTest, ThreeLegsCountDownTheStopsAndBoardingEndsTheLeg) {
    LevelHandler* handler = Play(MakeLevel({"Depot", "Market Square", "Library"}, 2));
    ASSERT_TRUE(handler->theCarController);
    // The depot counts as the first parking and is dealt with in the start. Of three stops two are
    // left, and the passenger list already belongs to the second.
    EXPECT_EQ(handler->timesParked, 1);
    EXPECT_EQ(handler->StopsToGo(), 2);
    EXPECT_EQ(handler->passengersOfThisLevelPart.size(), 2u);

    Panel(TypeOfPanel::GAME_SCREEN_PASSENGERS);
    EXPECT_EQ(handler->currentLevelState, LevelHandler::LevelState::LoadPassengers);
    // The spot's marker object is switched off while the passengers board.
    EXPECT_FALSE(handler->currentLevelPart->TheParkingSpot->gameObject().activeSelf());
    const float held = handler->theCarController->brakeLevel();
    EXPECT_GE(held, 100.0f);
    Panel(TypeOfPanel::GAME_SCREEN_PASSENGERS);  // a second switch changes nothing
    EXPECT_EQ(handler->timesParked, 1);

    // The pause panel ends the boarding like the close-doors switch; walkers are seated at once.
    Engine::Step(1.0f / 60.0f);
    // The list is copied because ending the leg moves the handler on to the passengers of the next
    // one. The step before it gets them walking.
    std::vector<Ref<Passenger>> boarding = handler->passengersOfThisLevelPart;
    ASSERT_TRUE(boarding[0]->moving);
    Panel(TypeOfPanel::GAME_SCREEN_PAUSE);
    EXPECT_EQ(handler->timesParked, 2);
    EXPECT_EQ(handler->currentLevelState, LevelHandler::LevelState::InGame);
    for (const auto& passenger : boarding) {
        EXPECT_TRUE(passenger->alreadySitting);
    }
    EXPECT_EQ(handler->totalAmountOfPassengersTransported, 1 + 2);
    // Only the second leg has paid its 40, since the starting stop earns no time reward.
    EXPECT_EQ(handler->totalGoldBonusAmount, 40.0f);  // in time
    EXPECT_EQ(handler->StopsToGo(), 1);

    Panel(TypeOfPanel::GAME_SCREEN_PASSENGERS);
    Panel(TypeOfPanel::GAME_SCREEN_CONTROLS);  // the last stop's boarding ends the level
    EXPECT_EQ(handler->timesParked, 3);
    EXPECT_EQ(handler->StopsToGo(), 0);
    EXPECT_GT(SaveScore::Instance()->Money(), 0);
}

TEST_F(LevelHandlerTest, TheSceneTrafficManagerIsHandedTheBus) {
    // Has to exist before the level starts, as the handler hands over the bus during its start.
    auto* traffic = GameObject::Create("Traffic")->AddComponent<Traffic::TrafficManager>();
    LevelHandler* handler = Play(MakeLevel({"Depot", "Market Square"}, 1));
    ASSERT_TRUE(handler->theCarController);
    EXPECT_EQ(traffic->playerCar.Get(), &handler->theCarController->transform());
}

TEST_F(LevelHandlerTest, CameraSelectionOutsideTheViewsIsIgnored) {
    LevelHandler* handler = Play(MakeLevel({"Depot", "Market Square"}, 1));
    const int views = static_cast<int>(handler->thePlayerVariables->TheCameraViewPoints().size());
    // The clamping and wrapping below are worked out for exactly three views.
    ASSERT_EQ(views, 3);
    // With the first flag set, the number is a step from the current view: 0 + 1 = 1 here, and
    // later 2 + 1 = 3 wraps to 0. The other form does not wrap but stops at the last view.
    EventSystem::Instance().Raise(Bus_UI::SelectCameraEvent(1, true, false));
    EXPECT_EQ(handler->cameraPosition, 1);
    EventSystem::Instance().Raise(Bus_UI::SelectCameraEvent(5, false, true));  // clamped to 2
    EXPECT_EQ(handler->cameraPosition, 2);
    EventSystem::Instance().Raise(Bus_UI::SelectCameraEvent(1, true, false));  // wraps to 0
    EXPECT_EQ(handler->cameraPosition, 0);
}

TEST_F(LevelHandlerTest, HardBrakingGivesOnePenaltyUntilTheGaugeDrains) {
    // With 600 s for the leg the clock cannot run out and add a mistake of its own.
    LevelHandler* handler = Play(MakeLevel({"Depot", "Market Square"}, 0, 600.0f));
    CarController* car = handler->theCarController.Get();
    ASSERT_NE(car, nullptr);
    auto pedal = [](const char* name) {
        auto* control = GameObject::Create(name)->AddComponent<HoldButton>();
        // Takes the ramp of the control out of the timing, so that only the delay of the gauge is
        // measured.
        control->sensitivity = 100.0f;  // full at once
        return control;
    };
    car->gasPedalUI = pedal("Gas");
    car->brakePedalUI = pedal("Brake");
    auto run = [](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            Engine::Step(1.0f / 60.0f);
        }
    };
    car->gasPedalUI->SetPressed(true);
    run(11.0f);  // fast enough to stay above walking pace for the whole test's braking
    car->gasPedalUI->SetPressed(false);
    ASSERT_GT(car->speed, 50.0f);
    car->brakePedalUI->SetPressed(true);  // full pedal while rolling: 0.75
    // The brake level is 0.75 at once, but the gauge follows it slowly: still below 0.7 after 0.8
    // s, beyond it by 1.1 s.
    run(0.8f);
    EXPECT_EQ(handler->totalAmountOfMistakes, 0) << "not yet 0.7 on the gauge";
    run(0.3f);
    EXPECT_EQ(handler->totalAmountOfMistakes, 1);
    EXPECT_TRUE(handler->brakePenaltyReceived);
    // The pedal stays down and the gauge stays high, so a penalty given per frame would show up
    // here as more mistakes.
    run(0.4f);
    EXPECT_EQ(handler->totalAmountOfMistakes, 1) << "latched until the gauge drains";
    car->brakePedalUI->SetPressed(false);
    // Off the pedal, the gauge falls back to exactly 0 and the latch opens with it.
    run(2.0f);
    EXPECT_FALSE(handler->brakePenaltyReceived);
    EXPECT_EQ(handler->brakeLevel, 0.0f);
}

// The names are what scripts and state dumps wait for ("until levelState InGame").
TEST(LevelStateNames, AreTheEnumeratorsNamesAndAQuestionMarkOutsideThem) {
    using State = LevelHandler::LevelState;
    // The last entry is a number that no enumerator has; it must still give a printable name.
    const std::pair<State, std::string_view> cases[] = {
        {State::None, "None"},
        {State::InGame, "InGame"},
        {State::LoadPassengers, "LoadPassengers"},
        {State::FinishedLevelPhase, "FinishedLevelPhase"},
        {State::FinishedLevel, "FinishedLevel"},
        {static_cast<State>(7), "?"},
    };
    for (const auto& [state, name] : cases) {
        EXPECT_EQ(ToString(state), name);
    }
}

// Once the result screen shows, nothing of the level runs on behind it: a leg clock left running
// would soon add "Out of time!" to a finished level.
TEST_F(LevelHandlerTest, AFinishedLevelStopsItsClockAndShowsNoStopsLeft) {
    auto* dashboard = GameObject::Create("Dashboard")->AddComponent<DashboardUIHandler>();
    dashboard->BusStopsToGo = GameObject::Create("StopsToGo")->AddComponent<Text>();
    dashboard->brakePointer = GameObject::Create("Needle")->AddComponent<Image>();
    LevelHandler* handler = GameObject::Create("LevelManager")->AddComponent<LevelHandler>();
    handler->theDashboardHandler = dashboard;
    // Removed before it ever ran a step, and no level is selected yet. The handlers that really
    // play are made in the loop below.
    Destroy(&handler->gameObject());
    Engine::Step(1.0f / 60.0f);

    struct Case {
        std::vector<const char*> stops;
    };
    // The two ways a level can be won: within the start when there is one stop, and by the
    // boarding at the last stop.
    for (const Case& c : {Case{{"Depot"}}, Case{{"Depot", "Market Square"}}}) {
        // The leg lasts 5 s and the loop below runs for 10 s, so a clock that was still going
        // would run out in that time.
        Level* level = MakeLevel(c.stops, 1, 5.0f);
        pack = std::make_unique<LevelPack>();
        pack->levelsOfThisPack = {level};
        GameManager::Instance()->allLevelPacks = {pack.get()};
        GameManager::Instance()->SetLevelPack(0);
        GameManager::Instance()->SelectLevel(0);
        LevelHandler* play = GameObject::Create("LevelManager")->AddComponent<LevelHandler>();
        play->allPossiblePassengers = passengers;
        play->theDashboardHandler = dashboard;
        Engine::Step(1.0f / 60.0f);
        if (c.stops.size() > 1) {
            Panel(TypeOfPanel::GAME_SCREEN_PASSENGERS);
            Panel(TypeOfPanel::GAME_SCREEN_CONTROLS);  // the last boarding ends the level
        }
        ASSERT_EQ(play->currentLevelState, LevelHandler::LevelState::FinishedLevel);
        // Compared exactly afterwards, so even a single frame of counting down would fail.
        const float left = play->currentLevelPart->TimeForThisLevelPart;
        for (int i = 0; i < 60 * 10; ++i) {
            Engine::Step(1.0f / 60.0f);
        }
        EXPECT_EQ(play->totalAmountOfMistakes, 0) << c.stops.size() << " stops";
        EXPECT_EQ(play->currentLevelPart->TimeForThisLevelPart, left);
        EXPECT_EQ(dashboard->BusStopsToGo->text, "0");
        // Goes at once, so that it no longer hears the panels raised for the next case.
        DestroyImmediate(&play->gameObject());
    }
}

// Mistakes past the difficulty's allowance lose the level: the lose screen, nothing paid, nothing
// unlocked or completed.
TEST_F(LevelHandlerTest, TooManyMistakesLoseTheLevel) {
    PanelRequests probe;
    difficulty.maxAmountOfMistakesAllowed = 2;
    Level* next = MakeLevel({"Depot", "Market Square"}, 0);
    // Locked by hand, so that an unlock given by mistake after a loss would be visible.
    next->Unlocked = false;
    LevelHandler* handler = Play(MakeLevel({"Depot", "Market Square"}, 0));
    // Play always makes a pack with one level, so the second can only be added afterwards. The
    // selection is then cleared and made again with both levels in the pack.
    pack->levelsOfThisPack.push_back(next);
    GameManager::Instance()->SetLevelPack(nullptr, -5);
    GameManager::Instance()->SetLevelPack(0);
    EventSystem::Instance().AddListener(
        Quorvane::Events::EventDelegate(&probe, &PanelRequests::Handle));
    // Two mistakes are allowed: the first and second leave the level running, and the third ends
    // it.
    for (int mistake = 1; mistake <= 3; ++mistake) {
        handler->RewardPlayer(-1.0f, -10.0f, "Red Light!");
        EXPECT_EQ(handler->currentLevelState, mistake <= 2
                                                  ? LevelHandler::LevelState::InGame
                                                  : LevelHandler::LevelState::FinishedLevel)
            << mistake;
    }
    handler->RewardPlayer(-1.0f, -10.0f, "Red Light!");  // after the end: no second lose screen
    EventSystem::Instance().RemoveListener(
        Quorvane::Events::EventDelegate(&probe, &PanelRequests::Handle));
    EXPECT_EQ(probe.requested, (std::vector<TypeOfPanel>{TypeOfPanel::GAME_SCREEN_LOSE}));
    EXPECT_EQ(SaveScore::Instance()->Money(), 0);
    EXPECT_FALSE(pack->levelsOfThisPack[0]->Completed);
    EXPECT_FALSE(next->Unlocked);
    // A lost level writes no progress at all, not even an unchanged copy.
    EXPECT_FALSE(Store::Current().HasKey("LevelSaveData"));
}

// Fares are paid for passengers who exist and found a seat; the rest stay at the stop.
TEST_F(LevelHandlerTest, OnlyPassengersWhoBoardAreCountedAndPaid) {
    // boarded covers both legs played here. Without templates there is nobody to create, so even
    // the first leg brings 0; 3 waiting give 1 + 3 = 4; 30 waiting fill the bus to its last seat.
    struct Case {
        bool templates;
        int waiting;
        int boarded;
    };
    // Leg 0 seats one of the bus's seats; the second stop's crowd takes the rest.
    const Case cases[] = {{false, 3, 0}, {true, 3, 4}, {true, 30, BusFactory::kSeats}};
    for (const Case& c : cases) {
        Level* level = MakeLevel({"Depot", "Market Square", "Library"}, c.waiting);
        pack = std::make_unique<LevelPack>();
        pack->levelsOfThisPack = {level};
        GameManager::Instance()->allLevelPacks = {pack.get()};
        // Each case puts a new pack at the same index, so the old selection is dropped before
        // index 0 is chosen again.
        GameManager::Instance()->SetLevelPack(nullptr, -5);
        GameManager::Instance()->SetLevelPack(0);
        GameManager::Instance()->SelectLevel(0);
        LevelHandler* handler = GameObject::Create("LevelManager")->AddComponent<LevelHandler>();
        if (c.templates) {
            handler->allPossiblePassengers = passengers;
        }
        Engine::Step(1.0f / 60.0f);
        Panel(TypeOfPanel::GAME_SCREEN_PASSENGERS);
        Panel(TypeOfPanel::GAME_SCREEN_CONTROLS);
        EXPECT_EQ(handler->totalAmountOfPassengersTransported, c.boarded) << c.waiting;
        // Taking the time bonus off leaves the fares alone: 4 boarded at a fee of 100 must give
        // 400.
        EXPECT_EQ(handler->GoldEarned() - static_cast<int>(handler->totalGoldBonusAmount),
                  c.boarded * handler->feePerPassenger)
            << c.waiting;
        for (const auto& ref : handler->passengersInWorld) {
            // Entries can be empty, so the reference is checked before the seat is asked for. Only
            // people left standing matter here.
            if (ref && !ref->MySeat()) {
                EXPECT_GT(glm::length(ref->transform().position()), 1.0f)
                    << "a passenger without a seat is not put at the world's origin";
            }
        }
        DestroyImmediate(&handler->gameObject());
    }
}

// During the tutorial the doors lesson waits until the bus stands in the stop.
TEST_F(LevelHandlerTest, TheDoorsLessonWaitsForTheBusToStand) {
    struct Probe {
        int lessons = 0;
        void Handle(Bus_UI::RequestSwitchPopUpEvent& e) {
            // Counts tutorial pop-ups only, so other pop-ups raised meanwhile do not disturb the
            // result.
            lessons += e.TheTypeOfPopupToChangeTo == Bus_UI::TypeOfPopup::TUTORIAL ? 1 : 0;
        }
    } probe;
    LevelHandler* handler = Play(MakeLevel({"Depot", "Market Square", "Library"}, 0));
    // The lesson belongs to the tutorial, so the test means something only while that is
    // unfinished, as it is with the empty store.
    ASSERT_FALSE(GameManager::Instance()->HasFinishedTutorial());
    EventSystem::Instance().AddListener(Quorvane::Events::EventDelegate(&probe, &Probe::Handle));
    ParkingSpotTrigger* stop = handler->currentLevelPart->TheParkingSpot.Get();
    Rigidbody* body = handler->theCarController->rigid.Get();
    body->SetVelocity({0.0f, 0.0f, 6.0f});
    Engine::Step(1.0f / 60.0f);
    // Reports the bus as parked by a direct call, which spares the test the drive to the stop.
    handler->EnteredBothHitSpots(stop, true);
    for (int i = 0; i < 10; ++i) {
        // Set again before each step, because the bus would otherwise lose speed and might come to
        // rest during the loop.
        body->SetVelocity({0.0f, 0.0f, 6.0f});
        Engine::Step(1.0f / 60.0f);
    }
    EXPECT_EQ(probe.lessons, 0) << "not while the bus rolls";
    body->SetVelocity(glm::vec3(0.0f));
    // Half a second of standing, long enough to show a lesson that was raised again in each frame.
    for (int i = 0; i < 30; ++i) {
        Engine::Step(1.0f / 60.0f);
    }
    EXPECT_EQ(probe.lessons, 1) << "once, when it stands";
    EventSystem::Instance().RemoveListener(Quorvane::Events::EventDelegate(&probe, &Probe::Handle));
}

namespace {

enum class BrakeWay { Key, ShiftKey, Trigger, Pedal, Handbrake };
// Negative, so it cannot be mistaken for a real holding time.
constexpr float kUntilItStands = -1.0f;

struct BrakeCase {
    const char* name;
    // In the unit of the car's speed field, so 30 means 10 m/s.
    float from;
    BrakeWay way;
    float trigger;  // the controller trigger's travel, for BrakeWay::Trigger
    float seconds;  // held this long, or until the bus stands
    int mistakes;
    float stopsWithin;  // seconds, 0 when not checked
};

// GoogleTest finds this by argument lookup and prints the case's name in messages instead of the
// raw bytes of the struct.
void PrintTo(const BrakeCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes over the level setup of the other fixture and adds only the parameter.
class LevelHandlerBrakingTest : public LevelHandlerTest,
                                public ::testing::WithParamInterface<BrakeCase> {};

}  // namespace

// Braking as a player brakes, on the real bus from the depot down the first straight: the way of
// braking, from what speed (`speed`, m/s x 3), for how long; what the passengers count for it.
TEST_P(LevelHandlerBrakingTest, OnlyHardBrakingAtSpeedIsAMistake) {
    const BrakeCase& test = GetParam();
    LevelHandler* handler = Play(MakeLevel({"Depot", "Library"}, 0, 600.0f));
    CarController* car = handler->theCarController.Get();
    ASSERT_NE(car, nullptr);
    // The game's own controls: they ramp at their default sensitivity.
    for (auto* slot : {&car->gasPedalUI, &car->brakePedalUI, &car->leftArrowUI, &car->rightArrowUI,
                       &car->handbrakeUI}) {
        *slot = GameObject::Create("Control")->AddComponent<HoldButton>();
    }
    auto frame = [] { Engine::Step(1.0f / 60.0f); };
    for (int i = 0; i < 60; ++i) {
        frame();  // settle on the springs
    }
    car->gasPedalUI->SetPressed(test.from > 0.0f);
    // With a starting speed of 0 the loop ends at once and the gas was never pressed. Otherwise it
    // gives up after 20 s, and the assertion below reports a bus that is too slow.
    for (int i = 0; i < 60 * 20 && car->speed < test.from; ++i) {
        frame();
    }
    car->gasPedalUI->SetPressed(false);
    ASSERT_GE(car->speed, test.from);
    // Getting up to speed must not have cost a mistake, or the final count would say nothing about
    // the braking.
    ASSERT_EQ(handler->totalAmountOfMistakes, 0);

    InputFrame keys;
    switch (test.way) {
        case BrakeWay::ShiftKey:
            keys.PressKey(Key::LeftShift);
            // Shift is held together with the brake key, so this case goes on into the next one on
            // purpose.
            [[fallthrough]];
        case BrakeWay::Key:
            keys.PressKey(Key::S);
            break;
        case BrakeWay::Trigger:
            keys.SetAxis(ControllerAxis::LeftTrigger, test.trigger);
            break;
        case BrakeWay::Pedal:
            // The pedal is pressed directly, so the frame published below stays empty for this way
            // of braking.
            car->brakePedalUI->SetPressed(true);
            break;
        case BrakeWay::Handbrake:
            keys.PressKey(Key::Space);
            break;
    }
    Input::Publish(keys);
    float held = 0.0f;
    // An exact comparison works here because the cases store this very constant.
    const bool untilItStands = test.seconds == kUntilItStands;
    // Stops at 0.3, which is 0.1 m/s, because holding the brake any longer would start to reverse.
    // The 10 s limit keeps a bus that never stops from looping on.
    while (untilItStands ? car->speed > 0.3f && held < 10.0f : held < test.seconds) {
        frame();
        held += 1.0f / 60.0f;
    }
    Input::Publish(InputFrame{});
    car->brakePedalUI->SetPressed(false);
    // The gauge lags behind the brake, so a penalty may still come after the release. One more
    // second lets it arrive before the count.
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    if (test.stopsWithin > 0.0f) {
        EXPECT_LE(held, test.stopsWithin);
    }
    EXPECT_EQ(handler->totalAmountOfMistakes, test.mistakes);
}

// The firm ways must stop the bus without a mistake: from 30, or 10 m/s, within 3 s, and with the
// key from 50, or 16.7 m/s, within 5 s, about 3.3 m/s² each. The hard ways need 2.5 s at most from
// 50, about 6.7 m/s², and cost one mistake. The names become part of the test names, so they must
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Ways, LevelHandlerBrakingTest,
    ::testing::Values(
        BrakeCase{"BrakeKeyFrom30UntilItStands", 30, BrakeWay::Key, 0, kUntilItStands, 0, 3.0f},
        BrakeCase{"BrakeKeyFrom50UntilItStands", 50, BrakeWay::Key, 0, kUntilItStands, 0, 5.0f},
        BrakeCase{"ShiftAndBrakeKeyFrom50", 50, BrakeWay::ShiftKey, 0, kUntilItStands, 1, 2.5f},
        BrakeCase{"TriggerPulledFullyFrom50", 50, BrakeWay::Trigger, 1.0f, kUntilItStands, 1, 2.5f},
        BrakeCase{"TriggerPulledHalfwayFrom30", 30, BrakeWay::Trigger, 0.5f, kUntilItStands, 0,
                  3.0f},
        BrakeCase{"OnScreenPedalHeldFrom50", 50, BrakeWay::Pedal, 0, kUntilItStands, 1, 2.5f},
        BrakeCase{"OnScreenPedalTappedAt30", 30, BrakeWay::Pedal, 0, 0.3f, 0, 0},
        BrakeCase{"HandbrakeAtAStandstillFor3s", 0, BrakeWay::Handbrake, 0, 3.0f, 0, 0}),
    [](const ::testing::TestParamInfo<BrakeCase>& param) { return std::string(param.param.name); });

TEST_F(LevelHandlerTest, TheLevelReportsEachCheckpointToTheMissionsWithItsAmounts) {
    using Goal = Mission::MissionGoal::TypeOfMissionGoal;
    using Check = Mission::CheckTime;
    // Missions 5 and 6 have borders that this short play cannot reach, so their conditions hold
    // throughout and only the moment of the decision is tested.
    const struct {
        int32_t index;
        Check check;
        Mission::Duration duration;
        Goal goal;
        int32_t border;
    } authored[] = {
        // 1 + 2 passengers when the second leg ends; the first leg's end had only 1.
        {1, Check::CheckAtEndOfLevelPart, Mission::Duration::Once, Goal::More_Than_This_Passengers,
         2},
        // Leg ends never count levels.
        {2, Check::CheckAtEndOfLevelPart, Mission::Duration::Once,
         Goal::More_Than_This_Levels_Completed, 0},
        {3, Check::CheckAtEndOfLevel, Mission::Duration::Once,
         Goal::More_Than_This_Levels_Completed, 0},
        // The only level of its pack is the pack's last.
        {4, Check::CheckAtEndOfLevelPack, Mission::Duration::Once,
         Goal::More_Than_This_Level_Packs_Completed, 0},
        // Watched every frame, decided at the level's end.
        {5, Check::CheckDuringGameUpdate, Mission::Duration::Always, Goal::Less_Than_This_Speed,
         1000},
        {6, Check::CheckDuringGameUpdate, Mission::Duration::Never, Goal::More_Than_This_Mistakes,
         100},
    };
    MissionManager* missions = MissionManager::Instance();
    for (const auto& a : authored) {
        auto mission = std::make_shared<Mission>(a.index);
        mission->CheckThisMissionAtThisTime = a.check;
        mission->TheMissionGoalsShouldBeMatchedDuringThisDuration = a.duration;
        mission->AllMissionGoalsOfThisMission.push_back({a.goal, a.border});
        // The reward is 1000 times the index, so the money at the end shows which missions have
        // paid.
        mission->AllMissionRewardsOfThisMission.push_back(
            {Mission::MissionReward::TypeOfReward::Gold, 1000 * a.index});
        missions->allMissions.push_back(mission);
    }
    // Runs once the list is complete and before the level starts, so the missions are ready for
    // the first checkpoint.
    missions->Initialize();

    Level* level = MakeLevel({"Depot", "Market Square", "Library"}, 2);
    LevelHandler* handler = Play(level);
    Engine::Step(1.0f / 60.0f);
    // The first leg has ended and a frame has been watched, yet nothing is decided: one passenger
    // is not more than 2, and missions 5 and 6 wait for the end of the level.
    EXPECT_EQ(missions->playedMissions, std::vector<int32_t>{});
    Panel(TypeOfPanel::GAME_SCREEN_PASSENGERS);
    Panel(TypeOfPanel::GAME_SCREEN_CONTROLS);
    // The second leg's end brings 3 passengers, which is more than 2. Mission 2 is checked at the
    // same moment and stays open.
    EXPECT_EQ(missions->playedMissions, std::vector<int32_t>{1});
    Panel(TypeOfPanel::GAME_SCREEN_PASSENGERS);
    Panel(TypeOfPanel::GAME_SCREEN_CONTROLS);  // the last stop: the level ends
    ASSERT_EQ(handler->currentLevelState, LevelHandler::LevelState::FinishedLevel);
    // The pack's check comes first, then the level's, then the missions watched during play.
    EXPECT_EQ(missions->playedMissions, (std::vector<int32_t>{1, 4, 3, 5, 6}));
    // A first win's score is the level's gold; the missions pay on top.
    EXPECT_EQ(SaveScore::Instance()->Money(), level->Score + 1000 + 4000 + 3000 + 5000 + 6000);
    // The counters of the mission still current reached the save with the level.
    EXPECT_EQ(Store::Current().GetString("MissionSaveData"), missions->GetMissionManagerSaveData());
}
