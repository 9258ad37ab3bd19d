#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "app/play/CachedControl.h"
#include "app/play/CachedGameObject.h"
#include "app/play/CachedObject.h"
#include "app/play/CachedObjects.h"
#include "app/play/SceneLoads.h"
#include "content/GridLayout.h"
#include "content/RoadNetwork.h"
#include "content/RouteFinder.h"
#include "engine/Engine.h"
#include "engine/object/Ref.h"

class CarController;
class CityLayout;
class LevelHandler;
class ParkingSpotTrigger;
class TrainSchedule;
namespace Bus_UI {
class SwitchPanelScript;
}
namespace engine {
class GameObject;
class SpringDial;
}  // namespace engine
namespace Traffic {
class TrafficCar;
class TrafficClass;
class TrafficLight;
class TrafficLightHandler;
class TrainStopHandler;
}  // namespace Traffic

// Plays the selected level by itself with only the controls a player has: it presses the pedal
// and steering controls, clicks the screen's buttons and taps the loading screen. It drives the
// shortest way along the lanes to each stop, stops for red lights, at closed level crossings and
// behind cars and people on its way, slows into the stop's bay, opens the doors, waits for the
// passengers, closes the doors, closes the tutorial pop-up and goes on through the win panel.
//
// It looks up what it presses and watches once and holds on to it (see CachedControl,
// CachedObject), so a frame of driving searches nothing and allocates nothing.
class Autopilot final : public engine::EngineSystem {
public:
    explicit Autopilot(const CityLayout& city);

    // Decides this frame's presses, before input and the UI are handled.
    void BeginFrame() override;
    void BeforeFrame(float step);

    // How many levels it has finished.
    int levelsWon() const { return levelsWon_; }

private:
    // A light the route passes, by the point of the route at its border.
    struct LightOnRoute {
        engine::Ref<Traffic::TrafficLight> light;
        size_t border = 0;
        // For a junction's light: the junction's centre and the first point of the route out of
        // it.
        bool junction = false;
        glm::vec3 centre{0.0f};
        size_t exit = 0;
    };

    using Control = CachedControl<engine::HoldButton>;

    bool Click(CachedControl<engine::Button>& button);
    void Press(Control& control, bool pressed);
    float Input(Control& control);
    // Steers towards `wanted` (-1..1) with the arrows, or with the wheel when it is shown instead.
    void Steer(float wanted);
    // Lets go of the steering.
    void Straighten();
    engine::SpringDial* Wheel();
    LevelHandler* Level();

    void TapLoadingScreen(engine::GameObject& loading);
    void ChooseLevel();
    // Counts the win once, lets the result show a moment, then goes on to the next level.
    void GoOnFromWinPanel(float step);
    // Closes the doors once everyone sits, or after a while.
    void WaitForBoarding(float step);
    void Drive(LevelHandler& level);
    void ReleasePedals();
    // Plans the way from where the bus stands to the stop, and the lights along it.
    bool Plan(const CarController& car, const ParkingSpotTrigger& stop);
    // Moves the route's bends outwards, away from the corners.
    void WidenBends();
    // The route point nearest `point`, looked for a little behind and ahead of the last one.
    size_t Closest(glm::vec3 point) const;
    // The speed the road allows the nose to reach point `here` + `distance` of the route with.
    float SpeedFor(float distance) const;
    // Metres the nose may still go before a red light or a closed crossing; before a green one,
    // the room to stop in should it turn red, for a bus `length` long.
    float RoomBeforeLights(size_t nose, float length, float speed);
    // Whether the bus, its nose at `nose` going at `speed`, gets through the junction before its
    // light can let a crossing arm's cars go: no switch comes before, or none that a crossing arm
    // asks for in time.
    bool SafeToEnter(const LightOnRoute& entry, size_t nose, float length, float speed) const;
    // Seconds the bus needs from `nose` until its tail has left the junction.
    float TimeToClear(const LightOnRoute& entry, size_t nose, float length, float speed) const;
    // Whether a car on another arm of the junction reaches its light within `seconds`.
    bool CrossTrafficComing(const LightOnRoute& entry, float seconds) const;
    // Whether a group that the light's groups conflict with waits in the switch queue.
    bool CrossingArmQueued(const Traffic::TrafficLight& light) const;
    // Metres the nose may still go before the next junction while a car is inside it.
    float RoomBeforeJunction(size_t nose) const;
    // Metres the nose may still go before a car (or, with `people`, a car or a person) standing or
    // moving on the route ahead.
    float RoomBeforeTraffic(size_t nose, bool people);
    // Moves the route round obstacles from route point `first` to `last`, through the lane on
    // the left.
    void Swerve(size_t first, size_t last);
    // The car at the head of the queue that `blocker` stands in, if it stands there because its
    // look ahead meets the bus.
    static const Traffic::TrafficCar* WaitingForTheBus(const Traffic::TrafficClass* blocker,
                                                       const CarController& bus);
    static bool SeesTheBus(const Traffic::TrafficCar& car, const CarController& bus);
    // Whether the road just behind the bus, `rear` metres behind its middle, is free.
    static bool RoomBehind(const CarController& bus, float rear);
    // Backs off out of the sight of the car it gives way to, then holds until that car moves
    // on; false once done (or given up), when the bus drives on.
    bool GiveWay(const CarController& bus, float rear);
    // The wrecked car that `blocker` is, or waits behind, if any.
    static const Traffic::TrafficCar* Wreck(const Traffic::TrafficClass* blocker);
    // Where the wrecked cars stand (ones that ran into the bus and stay put).
    static std::vector<glm::vec3> Wrecks();
    static bool Wrecked(const Traffic::TrafficCar& car);
    // Whether the way was planned round this wreck.
    bool Avoided(const Traffic::TrafficCar& wreck) const;

    SceneLoads sceneLoads_;
    CachedControl<engine::Button> adClose_{"AdCloseButton"};
    CachedControl<engine::Button> tutorialClose_{"TutorialCloseButton"};
    CachedControl<engine::Button> nextLevel_{"NextLevelButton"};
    CachedControl<engine::Button> closeDoors_{"CloseDoorsButton"};
    CachedControl<engine::Button> openDoors_{"OpenDoorsButton"};
    CachedControl<engine::Button> play_{"PlayButton"};
    CachedControl<engine::Button> nextPack_{"NextPackButton"};
    CachedControl<engine::Button> levelButton_{"LevelButton0"};
    Control gas_{"Gas"};
    Control brake_{"Brake"};
    Control left_{"Left"};
    Control right_{"Right"};
    Control handbrake_{"Handbrake"};
    Control wheel_{"SteeringWheel"};
    CachedGameObject loadingScreen_{"LoadingScreenButton"};
    CachedObject<LevelHandler> level_;
    CachedObject<Bus_UI::SwitchPanelScript> panels_;
    CachedObject<Traffic::TrafficLightHandler> lightHandler_;
    CachedObjects<Traffic::TrafficLight> allLights_;
    CachedObjects<TrainSchedule> allSchedules_;
    CachedObjects<Traffic::TrainStopHandler> allCrossings_;

    GridLayout grid_;
    RoadNetwork network_;
    RouteFinder finder_;
    RouteFinder::Route route_;
    std::vector<float> bends_;  // the speed each route point allows, m/s
    std::vector<LightOnRoute> lights_;
    std::vector<glm::vec3> avoided_;  // the wrecks the way was planned round
    const ParkingSpotTrigger* plannedFor_ = nullptr;
    size_t here_ = 0;
    const Traffic::TrafficLight* committed_ = nullptr;  // entered while green: drive on
    engine::Ref<Traffic::TrafficLightHandler> handler_;
    std::vector<engine::Ref<TrainSchedule>> schedules_;              // of the level crossings
    std::vector<engine::Ref<Traffic::TrainStopHandler>> crossings_;  // which hold the lights
    float stuckTime_ = 0.0f;
    float waitedForPeople_ = 0.0f;
    float blockedTime_ = 0.0f;
    const Traffic::TrafficClass* blocker_ = nullptr;  // the nearest car or person in the way
    size_t blockerAt_ = 0;
    float reverseTime_ = 0.0f;
    engine::Ref<const Traffic::TrafficCar> givingWayTo_;  // a car that waited for the bus
    float mutualWaitTime_ = 0.0f;
    float backOffTime_ = 0.0f;
    float outOfSightTime_ = 0.0f;
    float boardingTime_ = 0.0f;
    float waitAfterTap_ = 0.0f;
    int levelsWon_ = 0;
    bool wasOnWinPanel_ = false;
};
