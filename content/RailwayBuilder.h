#pragma once

class GridLayout;
class TrainFactory;
namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace Traffic {
class WayPointManager;
}

// What makes the district's railway work, on top of the drawn track: the level crossing (a
// blinking crossing light and a barrier on each approach, the crossing's controller, its lights
// in the scene's junction controller), the train schedule that runs the train over it, and the
// depot's barrier that opens for the bus.
class RailwayBuilder {
public:
    // How long the lights blink before the barriers come down, and how long after the train the
    // barriers go up.
    static constexpr float kTimeBeforeGatesClose = 3.0f;
    static constexpr float kTimeBeforeGatesOpen = 2.0f;
    static constexpr float kSwingTime = 1.5f;
    // Seconds from one train's end to the next one's start. While a train is announced no
    // junction of the district switches, so trains come seldom enough for the streets to flow.
    static constexpr float kTimeBetweenTrains = 50.0f;

    static engine::GameObject* Build(engine::Scene& scene, const GridLayout& layout,
                                     Traffic::WayPointManager& wayPoints,
                                     const TrainFactory& trains);
};
