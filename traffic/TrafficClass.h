#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "traffic/MoveableClass.h"

namespace Traffic {

// A traffic participant (car, pedestrian, train): at every node it reaches it takes one of the
// lines its kind may use, at random, and its journey ends at a node that offers none.
class TrafficClass : public engine::ComponentBase<TrafficClass, MoveableClass> {
public:
    engine::Ref<TrafficManager> theTrafficManager;
    // Index of the shaping point being approached: -1 right after a line change, the number of
    // shaping points while heading for the line's End.
    int bezierIndex = 0;
    bool move = true;
    // Kind flags, set by the concrete kind; they filter the lines the participant may take.
    bool car = false;
    bool pedestrian = false;
    bool train = false;
    bool reachedEnd = false;
    engine::Ref<engine::Transform> playerCar;

    // Places the participant on the node and starts its journey there.
    void Initialize(WayPoint* _startWayPoint, engine::Transform* _playerCar,
                    TrafficManager* _theTrafficManager) override;
    void UpdatePoint() override;
    // The traffic manager's per-frame call for every live participant.
    virtual void TrafficUpdate();
    virtual void GetNewLine();
    virtual void ReachedEnd();
    // Called as the pool makes this participant: room for the lists driving fills, so its first
    // drive allocates nothing.
    virtual void PrepareForPool() {}

    void ResumeMoving();
    void UpdateWayPoint();

protected:
    // Whether the line is whole and admits this participant.
    bool Usable(const WayPointManager::Line& line) const;

private:
    // Whether the line's two nodes both admit every kind this participant is.
    bool AllowsKind(const WayPointManager::Line& line) const;
};

}  // namespace Traffic
