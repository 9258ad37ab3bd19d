#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Traffic {

class BezierPoint;
class WayPoint;

// The street scene's way-point network: the nodes where new traffic of each kind may appear.
class WayPointManager : public engine::ComponentBase<WayPointManager> {
public:
    // A directed line between two nodes, owned by the node that lists it.
    struct Line {
        engine::Ref<WayPoint> Start;
        engine::Ref<WayPoint> End;
        std::vector<engine::Ref<BezierPoint>> bPoints;  // shaping points in travel order
    };

    // The manager of the running street scene, set before its first frame.
    static inline engine::Ref<WayPointManager> instance;

    std::vector<engine::Ref<WayPoint>> TrafficCarWayPointList;
    std::vector<engine::Ref<WayPoint>> PedestriansWayPointList;
    // Trains are not spawned by the traffic manager; the list is kept for the train's own use.
    std::vector<engine::Ref<WayPoint>> TrainWayPointList;

    void Start() override;
};

}  // namespace Traffic
