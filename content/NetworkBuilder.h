#pragma once

#include "content/RoadNetwork.h"

namespace engine {
class Scene;
}
namespace Traffic {
class WayPointManager;
}

// Makes a traffic network's scene objects: one object per node with its WayPoint, the shaping
// points of each line as children of the line's start node, and the WayPointManager with the
// nodes where each kind may appear, on one root object that holds them all.
class NetworkBuilder {
public:
    static Traffic::WayPointManager* Build(engine::Scene& scene, const RoadNetwork& network);
};
