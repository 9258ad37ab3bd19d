#pragma once

class GameContent;
class RoadNetwork;
namespace engine {
class Scene;
}
namespace Traffic {
class TrafficManager;
}

// The traffic of a district: the scene's way points made from its network, the manager with the
// car and pedestrian templates, and the railway with its trains. Once everything is in place it
// wakes the scene's lights, so the junction controller gathers every light and crossing.
class StreetTraffic {
public:
    // Without `carsAndPeople` the streets keep only their lights and trains: the manager is there
    // but has nothing to spawn.
    static Traffic::TrafficManager* Build(engine::Scene& scene, const GameContent& content,
                                          const RoadNetwork& network, bool carsAndPeople = true);
};
