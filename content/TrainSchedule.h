#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Bounds;
}
namespace Traffic {
class TrafficTrain;
class TrainStopHandler;
class WayPoint;
class WayPointManager;
}  // namespace Traffic

// Runs a train over the district's railway every so often: it starts at one end of the train
// line, far from the level crossing, and tells the crossing early enough for the gates to be down
// before the locomotive reaches the road, and again once the last cart is clear of it. At the far
// end of the line the journey ends (the line would turn the train back), and a while after its
// last cart has gone the next train starts. One train instance serves every run.
class TrainSchedule : public engine::ComponentBase<TrainSchedule> {
public:
    engine::Ref<Traffic::TrafficTrain> trainTemplate;
    engine::Ref<Traffic::WayPointManager> theWayPointManager;  // the ends of the train line
    engine::Ref<Traffic::TrainStopHandler> theCrossing;
    glm::vec3 crossingPoint{0.0f};    // where the track crosses the road's middle
    float crossingHalfWidth = 10.0f;  // along the track, from the middle to the road's edge
    // Seconds the locomotive is away from the road's edge when the crossing is told.
    float warningTime = 7.0f;
    float timeTillNextTrain = 3.0f;   // authored: the first train; then the running countdown
    float timeBetweenTrains = 20.0f;  // from a train's end to the next one's start

    Traffic::TrafficTrain* Train() const { return train.Get(); }
    bool Running() const { return running; }
    bool Announced() const { return announced; }
    // Seconds at the least before the crossing next makes the junction lights switch at once:
    // when it is told of a train, and when its gates have opened again after one.
    float SecondsTillCrossingSwitches() const;

    void Update() override;

private:
    void Depart();
    void Follow();
    void Finish();
    // How far past the crossing's middle a point is, along the train's way (negative before it).
    float Along(const glm::vec3& position) const;
    // How far past the crossing's middle the train's last part is.
    float Rear(const Traffic::TrafficTrain& head) const;
    // Half a box's length along the train's way.
    float HalfLength(const engine::Bounds& box) const;

    engine::Ref<Traffic::TrafficTrain> train;
    engine::Ref<Traffic::WayPoint> farEnd;
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    bool running = false;
    bool announced = false;
};
