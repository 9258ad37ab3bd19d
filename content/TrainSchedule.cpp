/*
 * Alternates between a countdown and a run. Depart picks one end of the line at random and fixes
 * the direction of travel; Follow then measures the train's front and rear along that direction
 * from the crossing's middle, and switches the crossing on and off by them; Finish starts the next
 * countdown. SecondsTillCrossingSwitches forecasts the same moments from the same distances, so a
 * threshold changed in Follow has to change there too.
 */
#include "content/TrainSchedule.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Vectors.h"
#include "engine/object/Objects.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "traffic/TrafficLightHandler.h"
#include "traffic/TrafficTrain.h"
#include "traffic/TrafficTrainCart.h"
#include "traffic/TrainStopHandler.h"
#include "traffic/WayPoint.h"
#include "traffic/WayPointManager.h"

void TrainSchedule::Update() {
    if (running) {
        Follow();
        return;
    }
    timeTillNextTrain -= engine::Time::deltaTime();
    if (timeTillNextTrain <= 0.0f) {
        Depart();
    }
}

void TrainSchedule::Depart() {
    // Set before the checks, so a departure that cannot take place is tried again after a full
    // pause, not on the next frame.
    timeTillNextTrain = timeBetweenTrains;
    const Traffic::WayPointManager* network = theWayPointManager.Get();
    if (network == nullptr || !trainTemplate) {
        return;
    }
    const auto& ends = network->TrainWayPointList;
    if (ends.size() < 2 || !ends.front() || !ends.back()) {
        return;
    }
    const bool fromFront = engine::Random::Range(0, 2) == 0;
    Traffic::WayPoint* start = (fromFront ? ends.front() : ends.back()).Get();
    farEnd = fromFront ? ends.back() : ends.front();
    const glm::vec3 way = farEnd->transform().position() - start->transform().position();
    // Two ends at one spot give no direction, and normalizing a zero vector would yield NaN.
    if (glm::length(way) <= 0.0f) {
        return;
    }
    direction = glm::normalize(way);
    if (!train) {
        train = engine::Instantiate(*trainTemplate, &transform());
        if (!train) {
            return;
        }
    }
    train->Initialize(start, nullptr, nullptr);
    running = true;
    announced = false;
}

float TrainSchedule::SecondsTillCrossingSwitches() const {
    // A train gone by, the gates still to open: they switch the lights once the first is up.
    if (const Traffic::TrainStopHandler* crossing = theCrossing.Get();
        crossing != nullptr && !crossing->trainComing) {
        if (crossing->gatesClosed) {
            return std::max(0.0f, crossing->timeBeforeGatesOpen);
        }
        const Traffic::TrafficLightHandler* handler = crossing->theTrafficLightHandler.Get();
        if (handler != nullptr && handler->pauseTrafficLightSwitch) {
            return 0.0f;  // opening
        }
    }
    const Traffic::TrafficTrain* head = train.Get();
    if (!running || head == nullptr) {
        // Leaves out the new train's run up to the crossing, so the answer errs on the early side.
        return std::max(0.0f, timeTillNextTrain);
    }
    // Keeps the divisions below from dividing by zero for a standing train.
    const float speed = std::max(1.0f, head->movementSpeed);
    const float front = Along(head->transform().position()) + HalfLength(head->myBounds);
    if (announced) {
        // Held until the last cart is clear and the gates have opened.
        const float rear = Rear(*head);
        const float open = theCrossing ? theCrossing->timeBeforeGatesOpen : 0.0f;
        return std::max(0.0f, (crossingHalfWidth + 1.0f - rear) / speed) + open;
    }
    // With a half width of 10, 14 m/s and 7 s this is -(10 + 98) = -108. A front at -150 gives 42
    // / 14 = 3 s.
    const float told = -(crossingHalfWidth + head->movementSpeed * warningTime);
    if (front < told) {
        return (told - front) / speed;
    }
    // Come up to the crossing since the schedule last looked: it tells the crossing now.
    if (Rear(*head) < crossingHalfWidth) {
        return 0.0f;
    }
    // Gone by: the next train comes after this one's journey and the pause between trains.
    return timeBetweenTrains;
}

float TrainSchedule::Rear(const Traffic::TrafficTrain& head) const {
    // The last cart still running, or the head.
    float rear = Along(head.transform().position()) - HalfLength(head.myBounds);
    for (const engine::Ref<Traffic::TrafficTrainCart>& cart : head.myTrainCarts) {
        if (cart) {
            rear = std::min(rear, Along(cart->transform().position()) - HalfLength(cart->myBounds));
        }
    }
    return rear;
}

float TrainSchedule::Along(const glm::vec3& position) const {
    return glm::dot(position - crossingPoint, direction);
}

// Projects the axis-aligned box onto the direction: for (0.6, 0, 0.8) and extents (1.45, 2, 6.5)
// it is 0.87 + 5.2 = 6.07.
float TrainSchedule::HalfLength(const engine::Bounds& box) const {
    return std::abs(direction.x) * box.extents.x + std::abs(direction.y) * box.extents.y +
           std::abs(direction.z) * box.extents.z;
}

void TrainSchedule::Follow() {
    Traffic::TrafficTrain* head = train.Get();
    if (head == nullptr) {
        Finish();
        return;
    }
    // The line turns back at the far end; the journey ends there instead.
    if (!head->reachedEnd && farEnd) {
        const float left =
            engine::Vectors::Distance(head->transform().position(), farEnd->transform().position());
        // One frame's travel plus half a metre, about 0.73 m at 14 m/s and 60 frames a second, so
        // the head cannot step over the end between two looks.
        if (left <= head->movementSpeed * engine::Time::deltaTime() + 0.5f) {
            head->ReachedEnd();
        }
    }
    const float front = Along(head->transform().position()) + HalfLength(head->myBounds);
    const float rear = Rear(*head);
    // The front stays past its threshold for the rest of the run, so the test on the rear is what
    // prevents a second announcement. Announcing needs a rear below 10 and releasing one above 11,
    // so the crossing cannot flicker between the two.
    if (!announced && front > -(crossingHalfWidth + head->movementSpeed * warningTime) &&
        rear < crossingHalfWidth) {
        announced = true;
        if (theCrossing) {
            theCrossing->ActivateTrainBehaviours();
        }
    }
    // The head arriving is not enough: the run lasts until its carts are gone as well.
    const bool ended = head->reachedEnd && head->myTrainCarts.empty();
    if (announced && (ended || rear > crossingHalfWidth + 1.0f)) {
        announced = false;
        if (theCrossing) {
            theCrossing->DeactivateTrainBehaviours();
        }
    }
    if (ended) {
        Finish();
    }
}

void TrainSchedule::Finish() {
    running = false;
    timeTillNextTrain = timeBetweenTrains;
    // Matters when the train vanished in mid-run: the crossing would otherwise stay closed. After
    // a normal end Follow has already cleared the flag, so the crossing is not told twice.
    if (announced && theCrossing) {
        theCrossing->DeactivateTrainBehaviours();
    }
    announced = false;
}
