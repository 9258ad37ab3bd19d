#include "traffic/WayPointManager.h"

#include "traffic/BezierPoint.h"
#include "traffic/WayPoint.h"

namespace Traffic {

void WayPointManager::Start() {
    instance = this;
}

}  // namespace Traffic
