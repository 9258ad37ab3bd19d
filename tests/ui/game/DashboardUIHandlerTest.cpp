// The dashboard's texts, colours and brake needle for the values the level gives it.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/Difficulty.h"
#include "ui/DashboardUIHandler.h"

namespace {

const engine::Color kInTime{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kTooLate{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kPositive{1.0f, 0.8f, 0.0f, 1.0f};
const engine::Color kNegative{0.8f, 0.0f, 0.0f, 1.0f};

class DashboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        dashboard = engine::GameObject::Create("Dashboard")->AddComponent<DashboardUIHandler>();
        dashboard->kmCounter = Label("Speed");
        dashboard->timeRemainingCounter = Label("Time");
        dashboard->inTimeColor = kInTime;
        dashboard->tooLateColor = kTooLate;
        dashboard->passengerCounter = Label("Passengers");
        dashboard->happinessIcon =
            engine::GameObject::Create("Happiness")->AddComponent<engine::Image>();
        dashboard->goldEarnedText = Label("Gold");
        dashboard->goldEarnedDollarText = Label("GoldSign");
        dashboard->goldEarnedDollarText->text = "$";
        dashboard->positiveGold = kPositive;
        dashboard->negativeGold = kNegative;
        dashboard->brakePointer =
            engine::GameObject::Create("Needle")->AddComponent<engine::Image>();
        dashboard->brakeStart = {-40.0f, 0.0f, 0.0f};
        dashboard->brakeEnd = {40.0f, 20.0f, 0.0f};
        dashboard->BusStopsToGo = Label("Stops");
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    static engine::Text* Label(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    }
    glm::vec3 Needle() const { return dashboard->brakePointer->transform().localPosition(); }

    DashboardUIHandler* dashboard = nullptr;
};

TEST_F(DashboardTest, SpeedShowsTheNearestWholeNumber) {
    const std::pair<float, const char*> cases[] = {
        {12.6f, "13"}, {12.4f, "12"}, {0.0f, "0"}, {0.5f, "1"}, {99.5f, "100"}};
    for (const auto& [speed, text] : cases) {
        dashboard->UpdateDashBoardKMPerHour(speed);
        EXPECT_EQ(dashboard->kmCounter->text, text) << speed;
    }
}

TEST_F(DashboardTest, TimeShowsMinutesAndSecondsAndTurnsLateBelowZero) {
    struct Case {
        float seconds;
        const char* text;
        engine::Color color;
    };
    const Case cases[] = {
        {125.4f, "02:05", kInTime},
        {0.0f, "00:00", kInTime},
        {59.4f, "00:59", kInTime},
        {60.0f, "01:00", kInTime},
        {119.6f, "02:00", kInTime},  // a remainder that rounds to 60
                                     // carries into the minutes
        {0.4f, "00:00", kInTime},
        {6000.0f, "100:00", kInTime},
        {-1.4f, "-00:01", kTooLate},
        {-0.01f, "-00:00", kTooLate},
        {-75.0f, "-01:15", kTooLate},
    };
    for (const Case& c : cases) {
        dashboard->UpdateTimeRemainingCounter(c.seconds);
        EXPECT_EQ(dashboard->timeRemainingCounter->text, c.text) << c.seconds;
        EXPECT_EQ(dashboard->timeRemainingCounter->color, c.color.ToVec4()) << c.seconds;
    }
}

TEST_F(DashboardTest, GoldIsColouredBySignTogetherWithItsCurrencySign) {
    const std::tuple<int, const char*, engine::Color> cases[] = {
        {615, "615", kPositive}, {0, "0", kPositive}, {-25, "-25", kNegative}};
    for (const auto& [gold, text, color] : cases) {
        dashboard->UpdateGold(gold);
        EXPECT_EQ(dashboard->goldEarnedText->text, text);
        EXPECT_EQ(dashboard->goldEarnedText->color, color.ToVec4()) << gold;
        EXPECT_EQ(dashboard->goldEarnedDollarText->color, color.ToVec4()) << gold;
        EXPECT_EQ(dashboard->goldEarnedDollarText->text, "$");
    }
}

TEST_F(DashboardTest, CountersShowWholeNumbers) {
    dashboard->UpdatePassengerCounter(6);
    dashboard->UpdateBusStops(0);
    EXPECT_EQ(dashboard->passengerCounter->text, "6");
    EXPECT_EQ(dashboard->BusStopsToGo->text, "0");
}

TEST_F(DashboardTest, HappinessShowsTheBandsIcon) {
    const engine::Sprite smile{"smile", nullptr, {0.0f, 0.0f, 0.5f, 0.5f}};
    Difficulty::HappinessLevel band;
    band.happinessIcon = &smile;
    dashboard->UpdateHappinessIcon(band);
    EXPECT_EQ(dashboard->happinessIcon->sprite, smile);

    dashboard->UpdateHappinessIcon(Difficulty::HappinessLevel{});
    EXPECT_EQ(dashboard->happinessIcon->sprite, engine::Sprite{});
}

TEST_F(DashboardTest, BrakeNeedleRunsFromStartToEndAndStopsThere) {
    const std::pair<float, glm::vec3> cases[] = {
        {0.0f, {-40.0f, 0.0f, 0.0f}},
        {0.35f, {0.0f, 10.0f, 0.0f}},
        {0.7f, {40.0f, 20.0f, 0.0f}},
        {5.0f, {40.0f, 20.0f, 0.0f}},  // past the limit
    };
    for (const auto& [brake, place] : cases) {
        dashboard->UpdateBrakePointer(0.0f, 0.7f, brake);
        EXPECT_NEAR(Needle().x, place.x, 1e-4f) << brake;
        EXPECT_NEAR(Needle().y, place.y, 1e-4f) << brake;
    }
}

TEST_F(DashboardTest, ANeedleOnTheScreenLayoutMovesItsRectangle) {
    auto* rect = dashboard->brakePointer->gameObject().AddComponent<engine::RectTransform>();
    dashboard->UpdateBrakePointer(0.0f, 0.7f, 0.35f);
    EXPECT_NEAR(rect->anchoredPosition.x, 0.0f, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition.y, 10.0f, 1e-4f);
}

TEST_F(DashboardTest, MissingLabelsAreSkipped) {
    engine::Engine::Shutdown();  // every label gone
    DashboardUIHandler* bare =
        engine::GameObject::Create("Dashboard")->AddComponent<DashboardUIHandler>();
    bare->UpdateDashBoardKMPerHour(10.0f);
    bare->UpdateTimeRemainingCounter(-3.0f);
    bare->UpdatePassengerCounter(1);
    bare->UpdateBusStops(1);
    bare->UpdateHappinessIcon(Difficulty::HappinessLevel{});
    bare->UpdateGold(5);
    engine::LogCapture log;
    bare->UpdateBrakePointer(0.0f, 0.7f, 0.1f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
