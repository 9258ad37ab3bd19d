#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "traffic/WayPointManager.h"

namespace Traffic {

// A node of the way-point network, at its object's position. Pure authored data.
class WayPoint : public engine::ComponentBase<WayPoint> {
public:
    bool AllowCars = true;
    bool AllowPedestrians = true;
    bool AllowTrains = true;
    // The lines a participant may take on arriving here. A participant heads from wherever it
    // stands for the line's first point; the line's Start is not compared with this node.
    std::vector<WayPointManager::Line> Lines;
};

}  // namespace Traffic
