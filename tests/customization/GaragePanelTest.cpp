#include "customization/GaragePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CustomizationFixture.h"
#include "audio/AudioManager.h"
#include "core/EventSystem.h"
#include "core/events/FacebookEvent.h"
#include "core/events/RequestSwitchPopUpEvent.h"
#include "core/events/SelectGarageEvent.h"
#include "core/events/SelectTypeOfCustomization.h"
#include "core/events/SucceededSwitchPanelEvent.h"
#include "customization/CustomizationManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Store.h"
#include "flow/SaveScore.h"
#include "traffic/AnimatedPerson.h"

using Bus_UI::TypeOfPanel;
using Bus_UI::TypeOfPopup;
using Quorvane::Events::EventDelegate;
using Quorvane::Events::EventSystem;

namespace {

constexpr const char* kCustomizationKey = "CustomizationSaveData";

// Remembers the pop-ups asked for.
class PopupRecorder : public engine::ComponentBase<PopupRecorder> {
public:
    std::vector<TypeOfPopup> asked;
    void OnEnable() override {
        EventSystem::Instance().AddListener(EventDelegate(this, &PopupRecorder::Handle));
    }
    void OnDisable() override {
        EventSystem::Instance().RemoveListener(EventDelegate(this, &PopupRecorder::Handle));
    }
    void Handle(Bus_UI::RequestSwitchPopUpEvent& e) { asked.push_back(e.TheTypeOfPopupToChangeTo); }
};

// Three buses (the first owned, each with three paints of which the first is owned) and three
// drivers (the first owned), a garage with its buttons, and a player with some gold.
class GaragePanelTest : public CustomizationTest {
protected:
    void SetUp() override {
        CustomizationTest::SetUp();
        manager = CustomizationManager::Instance();
        for (int i = 0; i < 3; ++i) {
            CarCustomization& bus = MakeCar(3, i == 0);
            bus.carCost = 1000 * (i + 1);
            bus.carPrefab->gameObject().AddComponent<engine::Rigidbody>();
            manager->carData.push_back(&bus);
            DriverCustomization& driver = MakeDriver(i == 0);
            driver.driverCost = 300;
            driver.nameOfTheDriver = "Driver " + std::to_string(i);
            driver.driver = engine::CreateTemplate("Driver " + std::to_string(i))
                                ->AddComponent<Traffic::AnimatedPerson>();
            manager->drivers.push_back(&driver);
        }
        // The lists are counted on first use, which the save's start-up is.
        SaveScore::Instance()->Initialize();
        manager->Initialize();

        engine::GameObject* root = engine::GameObject::Create("Garage");
        auto child = [&](const char* name) {
            engine::GameObject* object = engine::GameObject::Create(name);
            object->transform().SetParent(&root->transform(), false);
            return object;
        };
        garage = root->AddComponent<GaragePanel>();
        garage->container = root;  // shown throughout
        garage->carHolder = &child("Car Holder")->transform();
        garage->driverHolder = &child("Driver Holder")->transform();
        garage->buyButton = child("Buy");
        garage->playButton = child("Play");
        garage->unlockButtonParent = child("Price");
        garage->unlockButtonText = garage->unlockButtonParent->AddComponent<engine::Text>();
        garage->facebookButton = child("Social");
        garage->carButton = &child("Bus Kind")->transform();
        garage->colorButton = &child("Paint Kind")->transform();
        garage->driverButton = &child("Driver Kind")->transform();
        garage->highLight = &child("Marker")->transform();
        popups = engine::GameObject::Create("Popups")->AddComponent<PopupRecorder>();
        SaveScore::Instance()->SetMoney(5000);
    }

    void Enter() { Raise(Bus_UI::SucceededSwitchPanelEvent(TypeOfPanel::GARAGE)); }
    void Leave() { Raise(Bus_UI::SucceededSwitchPanelEvent(TypeOfPanel::MAIN_MENU)); }
    void Kind(TypeOfCustomization kind) { Raise(SelectTypeOfCustomization(kind)); }
    void Step(int by) { Raise(SelectGarageEvent(by, true, false)); }
    template <class E>
    static void Raise(E e) {
        EventSystem::Instance().Raise(e);
    }

    static int32_t Money() { return SaveScore::Instance()->Money(); }
    static std::string StoredCustomization() {
        return engine::Store::Current().GetString(kCustomizationKey, "");
    }
    bool Buying() const { return garage->buyButton->activeSelf(); }
    std::string Price() const { return garage->unlockButtonText->text; }

    CustomizationManager* manager = nullptr;
    GaragePanel* garage = nullptr;
    PopupRecorder* popups = nullptr;
};

}  // namespace

TEST_F(GaragePanelTest, EnteringShowsTheSelectedBusStandingStillAndTheDriver) {
    Enter();
    ASSERT_TRUE(garage->theCar);
    EXPECT_EQ(garage->theCar->transform().parent(), garage->carHolder.Get());
    EXPECT_TRUE(garage->theCar->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(garage->theCar->enabled());
    ASSERT_TRUE(garage->theDriver);
    EXPECT_EQ(garage->theDriver->transform().parent(), garage->driverHolder.Get());
    EXPECT_EQ(garage->highLight->parent(), garage->carButton.Get());
    EXPECT_FALSE(Buying()) << "the owned bus offers play";
    EXPECT_TRUE(garage->playButton->activeSelf());

    Leave();
    EXPECT_FALSE(garage->theCar);
    EXPECT_FALSE(garage->theDriver);
}

TEST_F(GaragePanelTest, BrowsingWrapsAroundEachKindsList) {
    const struct {
        TypeOfCustomization kind;
        int steps;
        int expected;
    } cases[] = {{TypeOfCustomization::Car, 1, 1},    {TypeOfCustomization::Car, 3, 0},
                 {TypeOfCustomization::Car, -1, 2},   {TypeOfCustomization::Paint, -1, 2},
                 {TypeOfCustomization::Driver, 4, 1}, {TypeOfCustomization::Driver, -2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.kind)) + " by " + std::to_string(c.steps));
        Enter();
        Kind(c.kind);
        const int direction = c.steps > 0 ? 1 : -1;
        for (int i = 0; i != c.steps; i += direction) {
            Step(direction);
        }
        EXPECT_EQ(garage->Index(), c.expected);
        Leave();
    }
}

TEST_F(GaragePanelTest, AnUnownedBusShowsItsPriceAndPaintFallsBackToTheFirstBus) {
    Enter();
    Step(1);
    EXPECT_EQ(manager->SelectedCar(), 1);
    EXPECT_TRUE(Buying());
    EXPECT_TRUE(garage->unlockButtonParent->activeSelf());
    EXPECT_EQ(Price(), "Unlock for: 2000");
    EXPECT_FALSE(garage->playButton->activeSelf());

    Kind(TypeOfCustomization::Paint);
    EXPECT_EQ(manager->SelectedCar(), 0);
    EXPECT_EQ(garage->highLight->parent(), garage->colorButton.Get());
    EXPECT_FALSE(Buying());
}

TEST_F(GaragePanelTest, BuyingNeedsMoreGoldThanThePrice) {
    // Paint 1 costs 100.
    const struct {
        int32_t gold;
        bool bought;
    } cases[] = {{100, false}, {101, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        manager->carData[0]->carPaints[1].Unlocked = false;
        SaveScore::Instance()->SetMoney(c.gold);
        SaveScore::Instance()->SaveCustomizationData();
        const std::string before = StoredCustomization();
        popups->asked.clear();
        const int buys = AudioManager::Instance()->BuysPlayed();
        Enter();
        Kind(TypeOfCustomization::Paint);
        Step(1);
        EXPECT_EQ(Price(), "Unlock for: 100");
        garage->TryToBuy();
        if (c.bought) {
            EXPECT_EQ(Money(), 1);
            EXPECT_TRUE(manager->carData[0]->CarPaints()[1].Unlocked);
            EXPECT_EQ(StoredCustomization(), "0@1-0-0@0@|1>1>1>0||||||--");
            EXPECT_EQ(AudioManager::Instance()->BuysPlayed(), buys + 1);
            EXPECT_FALSE(Buying());
            EXPECT_TRUE(popups->asked.empty());
        } else {
            EXPECT_EQ(Money(), 100);
            EXPECT_FALSE(manager->carData[0]->CarPaints()[1].Unlocked);
            EXPECT_EQ(StoredCustomization(), before);
            EXPECT_EQ(AudioManager::Instance()->BuysPlayed(), buys);
            EXPECT_EQ(popups->asked, std::vector<TypeOfPopup>{TypeOfPopup::NOT_ENOUGH_GOLD});
            EXPECT_TRUE(Buying());
        }
        Leave();
    }
}

TEST_F(GaragePanelTest, BuyingWhatIsOwnedDoesNothing) {
    Enter();
    garage->TryToBuy();
    EXPECT_EQ(Money(), 5000);
    EXPECT_TRUE(popups->asked.empty());
}

TEST_F(GaragePanelTest, BoughtBusAndDriverAreOwnedAndStored) {
    Enter();
    Step(2);
    garage->TryToBuy();
    Kind(TypeOfCustomization::Driver);
    Step(1);
    garage->TryToBuy();
    EXPECT_EQ(Money(), 5000 - 3000 - 300);
    EXPECT_TRUE(manager->carData[2]->Unlocked);
    EXPECT_TRUE(manager->drivers[1]->Unlocked);
    EXPECT_EQ(StoredCustomization(), "1@1-1-0@2@|0>1>0>0||||||--|0>1>0>0||||||");
}

TEST_F(GaragePanelTest, LeavingFallsBackToOwnedChoicesAndStoresThem) {
    Enter();
    Kind(TypeOfCustomization::Paint);
    Step(2);  // paint 2, not owned
    Kind(TypeOfCustomization::Driver);
    Step(1);  // driver 1, not owned
    Leave();
    EXPECT_EQ(manager->SelectedDriver(), 0);
    EXPECT_EQ(manager->carData[0]->CurrentCarPaintIndex(), 0);
    EXPECT_EQ(StoredCustomization(), "0@1-0-0@0@|0>1>0>0||||||--");

    Enter();
    Kind(TypeOfCustomization::Car);
    Step(1);  // bus 1, not owned
    Leave();
    EXPECT_EQ(manager->SelectedCar(), 0);
    EXPECT_EQ(manager->CurrentCar(), manager->carData[0]);
}

TEST_F(GaragePanelTest, RatingIsAskedOnceAfterTheFirstStartWhileWanted) {
    const struct {
        int32_t logins;
        bool askForRating;
        int expectedPrompts;
    } cases[] = {{1, true, 0}, {2, true, 1}, {2, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logins);
        SaveScore* save = SaveScore::Instance();
        save->SetAmountOfLogins(c.logins);
        save->SetAskForRating(c.askForRating);
        save->SetAlreadyAskedForRating(false);
        popups->asked.clear();
        Enter();
        engine::Engine::Step(1.0f / 60.0f);  // asked in the next frame: the switch closes pop-ups
        Leave();
        Enter();
        engine::Engine::Step(1.0f / 60.0f);
        Leave();
        EXPECT_EQ(static_cast<int>(popups->asked.size()), c.expectedPrompts);
    }
}

TEST_F(GaragePanelTest, TheSocialButtonShowsOnlyForBusesItUnlocks) {
    manager->carData[1]->UnlockableByLikingFacebook = true;
    Enter();
    EXPECT_FALSE(garage->facebookButton->activeSelf());
    Step(1);
    EXPECT_TRUE(garage->facebookButton->activeSelf());
    Raise(Quorvane::Events::FacebookEvent());
    EXPECT_TRUE(manager->carData[1]->Unlocked);
    EXPECT_FALSE(garage->facebookButton->activeSelf());
    EXPECT_FALSE(Buying());
    EXPECT_EQ(Money(), 5000);
    EXPECT_EQ(StoredCustomization(), "0@1-0-0@1@|0>1>0>0||||||-|0>1>0>0||||||-");
}
