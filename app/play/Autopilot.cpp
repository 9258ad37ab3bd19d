#include "app/play/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "ads/AdSource.h"
#include "content/CityLayout.h"
#include "content/GridNetwork.h"
#include "content/GridTrafficLights.h"
#include "content/TrainSchedule.h"
#include "core/TypeOfPanel.h"
#include "core/TypeOfPopup.h"
#include "engine/math/Vectors.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/SpringDial.h"
#include "flow/GameManager.h"
#include "flow/LoadingScreen.h"
#include "level/CarController.h"
#include "level/Level.h"
#include "level/LevelHandler.h"
#include "level/LevelPack.h"
#include "level/ParkingSpotTrigger.h"
#include "level/Passenger.h"
#include "level/SteeringInput.h"
#include "traffic/RoadTrafficLight.h"
#include "traffic/TrafficCar.h"
#include "traffic/TrafficClass.h"
#include "traffic/TrafficLight.h"
#include "traffic/TrafficLightGroup.h"
#include "traffic/TrafficLightHandler.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrafficTrain.h"
#include "traffic/TrainStopHandler.h"
#include "ui/SwitchPanelScript.h"
#include "ui/SwitchPopupScript.h"

namespace {

constexpr float kCruise = 9.0f;       // m/s on the straights (27 on the dashboard)
constexpr float kCornerSpeed = 3.5f;  // m/s through the corners
constexpr float kDecel = 0.5f;        // planned deceleration into a stop, m/s^2
constexpr float kLookAhead = 9.0f;    // metres of line ahead the steering aims at
constexpr float kBendDecel = 0.6f;    // planned deceleration before a bend, m/s^2
constexpr float kStopDecel = 1.2f;    // planned deceleration for lights and traffic, m/s^2
constexpr float kFirmStop = 2.5f;     // the firmest stop it makes without a hard brake, m/s^2
constexpr float kGap = 3.0f;          // metres left free before a car ahead
constexpr float kForesight = 1.2f;    // seconds ahead a moving car is looked for on the route
constexpr float kOffRoute = 8.0f;     // further from the route than this, plan again
constexpr float kNone = 1e9f;
constexpr float kApproach = 12.0f;  // metres before a junction a car counts as arriving
// The bus cannot follow a kerb lane's right turn: it turns left, three times if it must.
constexpr float kTightestTurn = 10.0f;
constexpr float kPullAway = 1.2f;     // the bus's acceleration counted on, m/s^2
constexpr float kClearMargin = 1.5f;  // seconds spare when through a junction
// Backing off out of the sight of a car that waits for the bus: the longest it tries, how long
// it goes on reversing once out of sight (the car looks again only once a second), and how much
// free road it leaves behind the bus.
constexpr float kBackOffLimit = 8.0f;
constexpr float kBackOffMargin = 0.6f;
constexpr float kRoomBehind = 2.5f;
constexpr float kReplanAfter = 2.0f;  // seconds behind a new wreck before the way is planned again
constexpr float kBend = 12.0f;        // degrees over 8 m of route that make a bend
constexpr float kWide = 2.0f;         // metres the bus keeps out of a sharp bend

// The first unlocked level of the pack not yet completed, if any.
std::optional<int> FirstLevelToPlay(const LevelPack& pack) {
    const auto& levels = pack.LevelsOfThisPack();
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] && levels[i]->Unlocked && !levels[i]->Completed) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// Whether any group of `groups` is in `list`.
bool AnyOf(const std::vector<engine::Ref<Traffic::TrafficLightGroup>>& groups,
           const std::vector<engine::Ref<Traffic::TrafficLightGroup>>& list) {
    return std::any_of(groups.begin(), groups.end(), [&list](const auto& group) {
        return group && std::find(list.begin(), list.end(), group) != list.end();
    });
}

// Whether every passenger of the current leg has sat down; true without a level.
bool AllSeated(const LevelHandler* level) {
    if (level == nullptr) {
        return true;
    }
    return std::all_of(
        level->passengersOfThisLevelPart.begin(), level->passengersOfThisLevelPart.end(),
        [](const auto& passenger) { return !passenger || passenger->alreadySitting; });
}

}  // namespace

Autopilot::Autopilot(const CityLayout& city)
    : grid_(city.grid), network_(GridNetwork::Build(city.grid)), finder_(network_, kTightestTurn) {}

void Autopilot::BeginFrame() {
    BeforeFrame(engine::Time::deltaTime());
}

bool Autopilot::Click(CachedControl<engine::Button>& button) {
    if (engine::Button* found = button.Get()) {
        return found->Click();
    }
    return false;
}

void Autopilot::Press(Control& control, bool pressed) {
    if (engine::HoldButton* found = control.Get()) {
        found->SetPressed(pressed);
    }
}

float Autopilot::Input(Control& control) {
    engine::HoldButton* found = control.Get();
    return found != nullptr ? found->input() : 0.0f;
}

LevelHandler* Autopilot::Level() {
    return level_.Get(sceneLoads_.Count());
}

size_t Autopilot::Closest(glm::vec3 point) const {
    const auto& line = route_.points;
    const size_t from = here_ > 10 ? here_ - 10 : 0;
    const size_t to = std::min(line.size(), here_ + 40);
    size_t best = std::min(here_, line.size() - 1);
    float bestDistance = 1e30f;
    for (size_t i = from; i < to; ++i) {
        glm::vec3 d = line[i] - point;
        d.y = 0.0f;
        const float distance = glm::dot(d, d);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

bool Autopilot::Plan(const CarController& car, const ParkingSpotTrigger& stop) {
    plannedFor_ = &stop;
    here_ = 0;
    committed_ = nullptr;
    const engine::Transform& bus = car.transform();
    const engine::Transform& bay = stop.transform();
    // Beside a lane first; pushed off the lanes (a swerve, a wide turn, backing off into a block),
    // further out for one to rejoin.
    route_ = {};
    avoided_ = Wrecks();
    for (float reach : {6.0f, 20.0f, 45.0f}) {
        if (route_.Empty()) {
            route_ = finder_.Find(bus.position(), bus.forward(), bay.position(), bay.forward(),
                                  1.0f, reach, avoided_);
        }
    }
    lights_.clear();
    if (route_.Empty()) {
        return false;
    }
    // The speed each point of the route allows: slow wherever it bends.
    const auto& line = route_.points;
    bends_.assign(line.size(), kCruise);
    constexpr size_t kChord = 4;
    for (size_t k = kChord; k + kChord < line.size(); ++k) {
        glm::vec3 a = line[k] - line[k - kChord];
        glm::vec3 b = line[k + kChord] - line[k];
        a.y = b.y = 0.0f;
        if (engine::Vectors::Angle(a, b) > kBend) {
            for (size_t m = k - kChord; m <= k + kChord; ++m) {
                bends_[m] = kCornerSpeed;
            }
        }
    }
    // Each light's border is where the lane it watches meets the junction or the crossing; the
    // route passes it heading the way its far side lies (its local negative x).
    const uint64_t loads = sceneLoads_.Count();
    std::vector<Traffic::TrafficLight*> lights;
    allLights_.Get(loads, lights);
    for (Traffic::TrafficLight* light : lights) {
        const engine::Transform* border = light->Border();
        if (border == nullptr) {
            continue;
        }
        const glm::vec3 farSide = -light->transform().right();
        for (size_t k = 0; k + 1 < route_.points.size(); ++k) {
            glm::vec3 d = route_.points[k] - border->position();
            d.y = 0.0f;
            const glm::vec3 along = route_.points[k + 1] - route_.points[k];
            if (glm::length(d) < 1.5f && glm::dot(glm::normalize(along), farSide) > 0.7f) {
                LightOnRoute entry{light, k};
                if (dynamic_cast<Traffic::RoadTrafficLight*>(light) != nullptr) {
                    entry.junction = true;
                    entry.centre =
                        border->position() + farSide * GridTrafficLights::BorderDistance(grid_);
                    const float half = grid_.Setback();
                    // The first point out of the box after the route went in: the border lies
                    // a little out from the box, and the point matched to it a little further.
                    entry.exit = k;
                    bool in = false;
                    while (entry.exit + 1 < route_.points.size()) {
                        const glm::vec3 p = route_.points[entry.exit] - entry.centre;
                        const bool inside = std::abs(p.x) <= half && std::abs(p.z) <= half;
                        if (in && !inside) {
                            break;
                        }
                        in = in || inside;
                        ++entry.exit;
                    }
                }
                lights_.push_back(entry);
                break;
            }
        }
    }
    std::sort(lights_.begin(), lights_.end(),
              [](const LightOnRoute& a, const LightOnRoute& b) { return a.border < b.border; });
    WidenBends();
    handler_ = lightHandler_.Get(loads);
    std::vector<TrainSchedule*> schedules;
    allSchedules_.Get(loads, schedules);
    schedules_.assign(schedules.begin(), schedules.end());
    std::vector<Traffic::TrainStopHandler*> crossings;
    allCrossings_.Get(loads, crossings);
    crossings_.assign(crossings.begin(), crossings.end());
    return true;
}

void Autopilot::WidenBends() {
    // Aimed at a point ahead, the bus cuts into a corner, and its rear wheels track inside its
    // front ones: turning out of a junction its inner side swept the other lane of the street it
    // turned into, where the cars come up to their stop line. Its middle keeps out, away from the
    // corner, by as much as the bend is sharp.
    auto& line = route_.points;
    const size_t n = line.size();
    constexpr size_t kChord = 4;
    std::vector<glm::vec3> offset(n, glm::vec3(0.0f));
    for (size_t k = kChord; k + kChord < n; ++k) {
        glm::vec3 a = line[k] - line[k - kChord];
        glm::vec3 b = line[k + kChord] - line[k];
        a.y = b.y = 0.0f;
        if (glm::length(a) < 1e-4f || glm::length(b) < 1e-4f) {
            continue;
        }
        const float angle = engine::Vectors::Angle(a, b);
        const glm::vec3 inward = glm::normalize(b) - glm::normalize(a);
        if (angle < kBend || glm::length(inward) < 1e-4f) {
            continue;
        }
        const float sharpness = std::clamp((angle - kBend) / (2.0f * kBend), 0.0f, 1.0f);
        offset[k] = -glm::normalize(inward) * (kWide * sharpness);
    }
    // Eased in and out over a few metres, so the way has no kinks.
    constexpr size_t kEase = 4;
    std::vector<glm::vec3> widened = line;
    for (size_t k = 0; k < n; ++k) {
        glm::vec3 sum(0.0f);
        float count = 0.0f;
        for (size_t m = k > kEase ? k - kEase : 0; m < std::min(n, k + kEase + 1); ++m) {
            sum += offset[m];
            count += 1.0f;
        }
        widened[k] = line[k] + sum / count;
    }
    line = std::move(widened);
}

std::vector<glm::vec3> Autopilot::Wrecks() {
    std::vector<glm::vec3> wrecks;
    if (const Traffic::TrafficManager* traffic = Traffic::TrafficManager::Instance()) {
        for (const auto& ref : traffic->carTraffic.TrafficInGame()) {
            const auto* car = dynamic_cast<const Traffic::TrafficCar*>(ref.Get());
            if (car != nullptr && car->gameObject().activeInHierarchy() && Wrecked(*car)) {
                wrecks.push_back(car->transform().position());
            }
        }
    }
    return wrecks;
}

bool Autopilot::Wrecked(const Traffic::TrafficCar& car) {
    return car.timeTillNextRayCast > Traffic::TrafficCar::kWreckedCheckDelay / 2;
}

bool Autopilot::Avoided(const Traffic::TrafficCar& wreck) const {
    const glm::vec3 at = wreck.transform().position();
    return std::any_of(avoided_.begin(), avoided_.end(),
                       [at](const glm::vec3& place) { return glm::distance(place, at) < 0.5f; });
}

const Traffic::TrafficCar* Autopilot::Wreck(const Traffic::TrafficClass* blocker) {
    const auto* car = dynamic_cast<const Traffic::TrafficCar*>(blocker);
    // A queue behind a wreck is short before the bus would have noticed it.
    for (int step = 0; step < 8 && car != nullptr; ++step) {
        if (Wrecked(*car)) {
            return car;
        }
        car = car->blockedBy.Get();
    }
    return nullptr;
}

const Traffic::TrafficCar* Autopilot::WaitingForTheBus(const Traffic::TrafficClass* blocker,
                                                       const CarController& bus) {
    const auto* car = dynamic_cast<const Traffic::TrafficCar*>(blocker);
    for (int step = 0; step < 8 && car != nullptr; ++step) {
        if (car->move) {
            return nullptr;  // the queue moves
        }
        const Traffic::TrafficCar* next = car->blockedBy.Get();
        if (next == nullptr) {
            return !car->stoppingForLight && SeesTheBus(*car, bus) ? car : nullptr;
        }
        car = next;
    }
    return nullptr;
}

bool Autopilot::SeesTheBus(const Traffic::TrafficCar& car, const CarController& bus) {
    engine::RaycastHit seen;
    return car.LookAhead(seen) && seen.collider != nullptr &&
           seen.collider->gameObject().GetComponentInParent<CarController>() == &bus;
}

bool Autopilot::RoomBehind(const CarController& bus, float rear) {
    const engine::Transform& body = bus.transform();
    const glm::vec3 back = -body.forward();
    // From just behind the rear, at both corners and in the middle.
    for (float side : {-1.1f, 0.0f, 1.1f}) {
        const glm::vec3 origin = body.position() + glm::vec3(0.0f, 1.0f, 0.0f) +
                                 back * (rear + 0.2f) + body.right() * side;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(origin, back, kRoomBehind,
                                     Traffic::TrafficCar::kObstacleLayerMask, hit)) {
            return false;
        }
    }
    return true;
}

bool Autopilot::GiveWay(const CarController& bus, float rear) {
    const Traffic::TrafficCar* other = givingWayTo_.Get();
    backOffTime_ -= engine::Time::deltaTime();
    if (other == nullptr || backOffTime_ <= 0.0f ||
        (other->move && outOfSightTime_ > kBackOffMargin)) {
        givingWayTo_ = nullptr;
        route_ = {};  // plan again from where it stands
        return false;
    }
    outOfSightTime_ = SeesTheBus(*other, bus) ? 0.0f : outOfSightTime_ + engine::Time::deltaTime();
    const bool reverse = outOfSightTime_ < kBackOffMargin && RoomBehind(bus, rear);
    Press(gas_, false);
    Press(brake_, reverse);
    Press(handbrake_, !reverse);
    Straighten();
    return true;
}

void Autopilot::Swerve(size_t first, size_t last) {
    auto& line = route_.points;
    const float n = static_cast<float>(line.size());
    // Into the next lane on the left for the stretch beside the obstacles, easing out and back.
    constexpr float kShift = 4.0f;
    const float from = static_cast<float>(first) - 14.0f;
    const float to = static_cast<float>(last) + 14.0f;
    std::vector<glm::vec3> shifted = line;
    for (float k = std::max(1.0f, from); k < std::min(n - 1.0f, to); k += 1.0f) {
        const size_t i = static_cast<size_t>(k);
        glm::vec3 d = line[i + 1] - line[i - 1];
        d.y = 0.0f;
        if (glm::length(d) < 1e-4f) {
            continue;
        }
        d = glm::normalize(d);
        const glm::vec3 left{-d.z, 0.0f, d.x};
        const float before = k - static_cast<float>(first);
        const float after = k - static_cast<float>(last);
        const float weight = before < -4.0f ? (before + 14.0f) / 10.0f
                             : after > 6.0f ? (14.0f - after) / 8.0f
                                            : 1.0f;
        shifted[i] = line[i] + left * (kShift * std::clamp(weight, 0.0f, 1.0f));
    }
    line = std::move(shifted);
}

float Autopilot::SpeedFor(float distance) const {
    return distance <= 0.0f ? 0.0f : std::sqrt(2.0f * kStopDecel * distance);
}

bool Autopilot::CrossingArmQueued(const Traffic::TrafficLight& light) const {
    const Traffic::TrafficLightHandler* handler = handler_.Get();
    return handler != nullptr &&
           std::any_of(light.TheGroupsIBelongTo().begin(), light.TheGroupsIBelongTo().end(),
                       [handler](const auto& group) {
                           return group && AnyOf(group->CancelsOutTheseTrafficGroups(),
                                                 handler->nextTrafficLightGroups);
                       });
}

float Autopilot::TimeToClear(const LightOnRoute& entry, size_t nose, float length,
                             float speed) const {
    const size_t tail = std::min(bends_.size(), entry.exit + static_cast<size_t>(length));
    float top = kCruise;
    for (size_t k = nose; k < tail; ++k) {
        top = std::min(top, bends_[k]);
    }
    const float distance = static_cast<float>(entry.exit) + length - static_cast<float>(nose);
    const float from = std::min(speed, top);
    const float speedingUp = (top * top - from * from) / (2.0f * kPullAway);
    const float time =
        distance <= speedingUp
            ? (std::sqrt(from * from + 2.0f * kPullAway * distance) - from) / kPullAway
            : (top - from) / kPullAway + (distance - speedingUp) / top;
    return time + kClearMargin;
}

bool Autopilot::CrossTrafficComing(const LightOnRoute& entry, float seconds) const {
    const Traffic::TrafficManager* traffic = Traffic::TrafficManager::Instance();
    const Traffic::TrafficLight* light = entry.light.Get();
    if (traffic == nullptr || light == nullptr) {
        return false;
    }
    const glm::vec3 ourArm = light->transform().right();
    const float half = grid_.Setback();
    // A car asks for its arm's green on reaching the far end of its light's volume.
    const float asks = GridTrafficLights::BorderDistance(grid_) + GridTrafficLights::kVolumeLength;
    for (const auto& ref : traffic->carTraffic.TrafficInGame()) {
        const Traffic::TrafficClass* car = ref.Get();
        if (car == nullptr || !car->gameObject().activeInHierarchy()) {
            continue;
        }
        glm::vec3 out = car->transform().position() - entry.centre;
        out.y = 0.0f;
        const float far = std::max(std::abs(out.x), std::abs(out.z));
        const float reach = asks + std::max(car->movementSpeed, kCruise) * seconds;
        if (far < half || far > reach) {
            continue;  // inside is the junction look's; further out it asks too late to matter
        }
        const glm::vec3 away = glm::normalize(out);
        if (glm::dot(away, ourArm) > 0.7f) {
            continue;  // behind the bus, on its own arm
        }
        if (glm::dot(car->transform().forward(), -away) > 0.7f) {
            return true;
        }
    }
    return false;
}

bool Autopilot::SafeToEnter(const LightOnRoute& entry, size_t nose, float length,
                            float speed) const {
    const Traffic::TrafficLightHandler* handler = handler_.Get();
    const Traffic::TrafficLight* light = entry.light.Get();
    if (!entry.junction || handler == nullptr || light == nullptr) {
        return true;
    }
    // A level crossing switches the lights at once when told of a train and when its gates
    // open again; in between it holds the countdown.
    float trains = kNone;
    for (const engine::Ref<TrainSchedule>& schedule : schedules_) {
        if (schedule) {
            trains = std::min(trains, schedule->SecondsTillCrossingSwitches());
        }
    }
    const float needed = TimeToClear(entry, nose, length, speed);
    const float countdown = handler->timeTillTrafficLightsAreSwitched;
    if (handler->pauseTrafficLightSwitch) {
        // Held for a train still to pass, or about to let go: gates up or opening, the switch
        // comes with them.
        const bool holding =
            std::any_of(crossings_.begin(), crossings_.end(),
                        [](const auto& crossing) { return crossing && crossing->trainComing; });
        return holding && trains >= needed;
    }
    const float nextSwitch = std::min(countdown, trains);
    if (nextSwitch >= needed) {
        return true;
    }
    // A switch comes while the bus is in the junction. It turns this arm red only for a crossing
    // arm that asks for green by then: one queued now, or a car that reaches its light in time.
    // With groups queued the switch comes when the countdown runs out (or the train is told of),
    // and the one after it a whole interval later; with none, the first request switches at once.
    if (CrossingArmQueued(*light)) {
        return false;
    }
    const float window =
        handler->nextTrafficLightGroups.empty() ? needed : std::max(0.0f, nextSwitch);
    return !CrossTrafficComing(entry, window);
}

float Autopilot::RoomBeforeLights(size_t nose, float length, float speed) {
    float room = kNone;
    for (const LightOnRoute& entry : lights_) {
        Traffic::TrafficLight* light = entry.light.Get();
        const float border = static_cast<float>(entry.border);
        const float at = static_cast<float>(nose);
        if (light == nullptr || at > border + length) {
            continue;
        }
        // Let through, but the light turned red before the tail left it (held up on the way, or
        // a train was told of): where it can still stop with its tail in the light, it waits for
        // green again rather than leave it on red.
        if (light == committed_ && !light->Passable() && light->playersEntered > 0 &&
            speed * speed / (2.0f * kStopDecel) < border + length - 1.5f - at) {
            committed_ = nullptr;
        }
        if (light == committed_) {
            continue;
        }
        float volume = 3.0f;
        if (const auto* box = light->gameObject().GetComponent<engine::BoxCollider>()) {
            volume = box->size.x;
        }
        if (light->Passable()) {
            if (SafeToEnter(entry, nose, length, speed)) {
                // At its volume with time to get through: the light has let the bus through,
                // whatever it shows from now on.
                if (at >= border - volume - 1.0f) {
                    committed_ = light;
                    continue;
                }
                // Slow enough to stop, should it turn red now, before the tail leaves the
                // volume.
                room = std::min(room, border + length - 1.0f - at);
                continue;
            }
            // Green, but it may change while the bus is in the junction: wait at the border as
            // for a red light. Only a bus that could no longer stop short of the junction goes
            // on.
            const float stopping = speed * speed / (2.0f * kFirmStop);
            const float atBorder = border - 0.8f - at;
            if (stopping > atBorder + 3.0f && speed > 1.0f) {
                committed_ = light;
                continue;
            }
            return std::min(room, atBorder);
        }
        // Red: the nose stops inside the volume, so the light knows the bus waits for it.
        return std::min(room, border - 0.8f - at);
    }
    return room;
}

float Autopilot::RoomBeforeJunction(size_t nose) const {
    const Traffic::TrafficManager* traffic = Traffic::TrafficManager::Instance();
    if (traffic == nullptr) {
        return kNone;
    }
    for (const LightOnRoute& entry : lights_) {
        const float border = static_cast<float>(entry.border);
        const float at = static_cast<float>(nose);
        if (!entry.junction || !entry.light || at > border + 1.0f) {
            continue;
        }
        if (border - at > 25.0f) {
            return kNone;
        }
        // Into the junction only once no car is in it: one turning late across the way would
        // not see the bus in time.
        const glm::vec3 centre = entry.centre;
        const float half = grid_.Setback();
        for (const auto& ref : traffic->carTraffic.TrafficInGame()) {
            const Traffic::TrafficClass* car = ref.Get();
            // A car standing still inside waits for something (often the bus itself): the bus's
            // look along its route sees it if it is in the way.
            if (car == nullptr || !car->gameObject().activeInHierarchy() || !car->move) {
                continue;
            }
            const glm::vec3 p = car->transform().position();
            const glm::vec2 off{std::abs(p.x - centre.x), std::abs(p.z - centre.z)};
            if (off.x < half && off.y < half) {
                return border - 0.8f - at;
            }
            // Nor while one is about to drive in: moving towards it, not held by its light.
            const auto* driving = dynamic_cast<const Traffic::TrafficCar*>(car);
            const bool held = driving != nullptr && driving->stoppingForLight;
            glm::vec3 towards = centre - p;
            towards.y = 0.0f;
            if (off.x < half + kApproach && off.y < half + kApproach && !held &&
                car->movementSpeed > 0.5f && glm::dot(car->transform().forward(), towards) > 0.0f) {
                return border - 0.8f - at;
            }
        }
        return kNone;
    }
    return kNone;
}

float Autopilot::RoomBeforeTraffic(size_t nose, bool people) {
    const Traffic::TrafficManager* traffic = Traffic::TrafficManager::Instance();
    if (traffic == nullptr) {
        return kNone;
    }
    const auto& line = route_.points;
    const size_t end = std::min(line.size(), nose + 35);
    float room = kNone;
    blocker_ = nullptr;
    // The stretch of route looked along, as a box on the ground: most of the traffic is nowhere
    // near it and is passed over without measuring its distance to every point.
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (size_t k = nose; k < end; ++k) {
        low = glm::min(low, glm::vec2(line[k].x, line[k].z));
        high = glm::max(high, glm::vec2(line[k].x, line[k].z));
    }
    auto look = [&](const Traffic::TrafficManager::TrafficGroup& group, float halfLength,
                    float lateral) {
        // Beyond this from the box, every sample is further than `lateral` from every point (the
        // centimetre covers rounding in the distances).
        const float margin = lateral + 0.01f;
        for (const auto& ref : group.TrafficInGame()) {
            const Traffic::TrafficClass* other = ref.Get();
            if (other == nullptr || !other->gameObject().activeInHierarchy()) {
                continue;
            }
            const glm::vec3 p = other->transform().position();
            // Where it stands and, if it is on the move, where it will be in a moment: a car
            // about to turn across the route counts as already there.
            const float reach = other->move ? other->movementSpeed * kForesight : 0.0f;
            const glm::vec3 soon = p + other->transform().forward() * reach;
            if (std::max(p.x, soon.x) < low.x - margin || std::min(p.x, soon.x) > high.x + margin ||
                std::max(p.z, soon.z) < low.y - margin || std::min(p.z, soon.z) > high.y + margin) {
                continue;
            }
            float nearest = lateral;
            size_t at = end;
            for (size_t k = nose; k < end; ++k) {
                for (const glm::vec3& q : {p, (p + soon) / 2.0f, soon}) {
                    glm::vec3 d = line[k] - q;
                    d.y = 0.0f;
                    const float distance = glm::length(d);
                    if (distance < nearest) {
                        nearest = distance;
                        at = k;
                    }
                }
            }
            if (at < end) {
                const float gap = static_cast<float>(at - nose) - halfLength - kGap;
                if (gap < room) {
                    room = gap;
                    blocker_ = other;
                    blockerAt_ = at;
                }
            }
        }
    };
    look(traffic->carTraffic, 2.5f, 3.5f);
    if (people) {
        look(traffic->pedestrianTraffic, 0.3f, 1.6f);
    }
    return room;
}

void Autopilot::ReleasePedals() {
    for (Control* control : {&gas_, &brake_, &handbrake_}) {
        Press(*control, false);
    }
    Straighten();
}

engine::SpringDial* Autopilot::Wheel() {
    engine::HoldButton* hold = wheel_.Get();
    return hold != nullptr ? hold->GetComponent<engine::SpringDial>() : nullptr;
}

void Autopilot::Steer(float wanted) {
    if (left_.Get() != nullptr || right_.Get() != nullptr) {
        const float steering = Input(right_) - Input(left_);
        Press(right_, wanted > steering + 0.05f);
        Press(left_, wanted < steering - 0.05f);
        return;
    }
    // The wheel instead of the arrows: turned by hand no faster than the arrows ramp.
    if (engine::SpringDial* wheel = Wheel()) {
        const float now = wheel->value();
        const float step = SteeringInput::kRampRate * engine::Time::deltaTime();
        wheel->Hold((now + std::clamp(wanted - now, -step, step)) * wheel->maxTurn);
    }
}

void Autopilot::Straighten() {
    Press(left_, false);
    Press(right_, false);
    if (engine::SpringDial* wheel = Wheel()) {
        wheel->Release();
    }
}

void Autopilot::BeforeFrame(float step) {
    const int scene = engine::SceneManager::GetActiveScene().buildIndex();
    // An advertisement covers everything: close it as soon as it lets itself be closed.
    if (const AdSource* ads = AdSource::Current(); ads != nullptr && ads->IsShowing()) {
        ReleasePedals();
        Click(adClose_);
        return;
    }
    if (engine::GameObject* loading = loadingScreen_.Get(sceneLoads_.Count())) {
        TapLoadingScreen(*loading);
        return;
    }
    if (scene == 1) {
        ChooseLevel();
        return;
    }
    if (Bus_UI::SwitchPopupScript::CurrentPopup() == Bus_UI::TypeOfPopup::TUTORIAL) {
        Click(tutorialClose_);
        return;
    }
    // What is on screen decides, as for a player: the switcher's bookkeeping can lag behind a
    // switch requested from inside another switch (the win panel after the last boarding).
    if (nextLevel_.Get() != nullptr) {
        GoOnFromWinPanel(step);
        return;
    }
    wasOnWinPanel_ = false;
    if (closeDoors_.Get() != nullptr) {
        WaitForBoarding(step);
        return;
    }
    boardingTime_ = 0.0f;
    LevelHandler* level = Level();
    if (gas_.Get() == nullptr) {
        return;
    }
    if (level == nullptr || !level->theCarController || level->currentLevelPart == nullptr ||
        !level->currentLevelPart->TheParkingSpot) {
        ReleasePedals();
        return;
    }
    Drive(*level);
}

void Autopilot::TapLoadingScreen(engine::GameObject& loading) {
    ReleasePedals();
    // Tap only once the screen lets the player in.
    if (engine::Button* tap = loading.GetComponent<engine::Button>();
        tap != nullptr && tap->IsInteractable()) {
        tap->Click();
    }
}

void Autopilot::ChooseLevel() {
    // From the menu: the first level of the pack not yet completed (as a player works through
    // a pack), else the selected one.
    GameManager* manager = GameManager::Instance();
    const Bus_UI::SwitchPanelScript* panels = panels_.Get(sceneLoads_.Count());
    if (panels == nullptr || panels->CurrentPanel() != Bus_UI::TypeOfPanel::LEVEL_SELECT) {
        Click(play_);
        return;
    }
    int choice = std::max(0, manager->CurrentLevelIndex());
    if (const LevelPack* pack = manager->CurrentLevelPack()) {
        // A pack played through: on to the next one that still has a level to play.
        const auto& packs = manager->AllLevelPacks();
        const auto current = static_cast<size_t>(std::max(0, manager->CurrentLevelPackIndex()));
        const bool later = std::any_of(packs.begin() + std::min(current + 1, packs.size()),
                                       packs.end(), [](const LevelPack* other) {
                                           return other != nullptr && other->Unlocked &&
                                                  FirstLevelToPlay(*other).has_value();
                                       });
        if (!FirstLevelToPlay(*pack).has_value() && later) {
            Click(nextPack_);
            return;
        }
        choice = FirstLevelToPlay(*pack).value_or(choice);
    }
    char name[32];
    std::snprintf(name, sizeof name, "LevelButton%d", choice);
    levelButton_.Rename(name);
    Click(levelButton_);
}

void Autopilot::GoOnFromWinPanel(float step) {
    ReleasePedals();
    if (!wasOnWinPanel_) {
        wasOnWinPanel_ = true;
        ++levelsWon_;
        waitAfterTap_ = 1.0f;  // let the result screen show a moment
    }
    waitAfterTap_ -= step;
    if (waitAfterTap_ <= 0.0f) {
        Click(nextLevel_);
    }
}

void Autopilot::WaitForBoarding(float step) {
    ReleasePedals();
    boardingTime_ += step;
    // Closes early only if someone never sits down.
    if (AllSeated(Level()) || boardingTime_ > 30.0f) {
        Click(closeDoors_);
    }
}

void Autopilot::Drive(LevelHandler& level) {
    CarController* car = level.theCarController.Get();
    const ParkingSpotTrigger* stop = level.currentLevelPart->TheParkingSpot.Get();
    const engine::Transform& bus = car->transform();
    const glm::vec3 position = bus.position();
    const float speed = car->speed / 3.0f;
    glm::vec3 offRoute =
        route_.Empty() ? glm::vec3(kNone) : route_.points[Closest(position)] - position;
    offRoute.y = 0.0f;
    if ((plannedFor_ != stop || glm::length(offRoute) > kOffRoute) && !Plan(*car, *stop)) {
        // No way from here: stand rather than roll on (backing off, it would coast off the road).
        ReleasePedals();
        Press(handbrake_, speed > 0.2f);
        return;
    }

    // Standing in the bay with the doors button shown: open the doors.
    if (speed < 0.2f && Click(openDoors_)) {
        ReleasePedals();
        return;
    }

    // Steering: aim at a point a little ahead on the route.
    const auto& line = route_.points;
    here_ = Closest(position);
    const size_t last = line.size() - 1;
    const glm::vec3 target = line[std::min(last, here_ + static_cast<size_t>(kLookAhead))];
    glm::vec3 forward = bus.forward();
    forward.y = 0.0f;
    glm::vec3 toTarget = target - position;
    toTarget.y = 0.0f;
    const float error = engine::Vectors::SignedAngle(forward, toTarget, glm::vec3(0, 1, 0));
    Steer(std::clamp(error / 20.0f, -1.0f, 1.0f));

    // Speed: cruise, slow for corners, keep clear of red lights and traffic, and stop with the
    // bus's centre on the stop.
    float halfLength = 6.0f;  // from the middle to the nose
    float rear = 6.0f;        // and to the rear
    if (const auto* body = car->gameObject().GetComponent<engine::BoxCollider>()) {
        halfLength = body->size.z / 2.0f + body->center.z;
        rear = body->size.z / 2.0f - body->center.z;
    }
    const size_t nose = std::min(last, here_ + static_cast<size_t>(halfLength));
    const float remaining = static_cast<float>(route_.goal) - static_cast<float>(here_);
    // Slow enough now to slow down gently for every bend ahead.
    float wantedSpeed = kCruise;
    for (size_t k = here_; k < std::min(line.size(), here_ + 60); ++k) {
        const float distance = static_cast<float>(k - here_);
        wantedSpeed =
            std::min(wantedSpeed, std::sqrt(bends_[k] * bends_[k] + 2.0f * kBendDecel * distance));
    }
    wantedSpeed =
        std::min(wantedSpeed, std::sqrt(2.0f * kDecel * std::max(0.0f, remaining - 0.5f)));
    if (remaining < 1.0f) {
        wantedSpeed = 0.0f;  // past the mark: stop; the bay is longer than the error
    }
    if (remaining < -2.0f && speed < 0.5f) {
        // Stopped too far on: back up into the bay (slowly, the brake pedal reverses).
        Press(gas_, false);
        Press(brake_, true);
        Press(handbrake_, false);
        return;
    }
    const float forLights = RoomBeforeLights(nose, 2.0f * halfLength, speed);
    const float forCars = RoomBeforeTraffic(nose, false);
    wantedSpeed = std::min(
        {wantedSpeed, SpeedFor(forLights), SpeedFor(forCars), SpeedFor(RoomBeforeJunction(nose))});
    // Behind a car that will never move on (one that ran into the bus stays put), or a queue
    // waiting for one: wait a while, then drive round them.
    const Traffic::TrafficCar* wreck = Wreck(blocker_);
    const bool blocked = wreck != nullptr && speed < 0.3f && forCars < 1.0f;
    blockedTime_ = blocked ? blockedTime_ + engine::Time::deltaTime() : 0.0f;
    if (blockedTime_ > kReplanAfter && !Avoided(*wreck)) {
        // The way was planned before this car was wrecked: look for one round it. Still in the
        // way after that (it stands on the lane the bus is in), the bus drives round it.
        route_ = {};
        ReleasePedals();
        return;
    }
    if (blockedTime_ > 5.0f) {
        blockedTime_ = 0.0f;
        Swerve(blockerAt_, std::max(blockerAt_, Closest(wreck->transform().position())));
    }
    // A car that stands because its look ahead meets the bus (one turning past it in the next
    // lane, or the head of a queue the bus waits behind) waits for ever, and the bus for it: back
    // off out of its sight and let it go.
    const Traffic::TrafficCar* waiting = wreck == nullptr && speed < 0.3f && forCars < kGap
                                             ? WaitingForTheBus(blocker_, *car)
                                             : nullptr;
    mutualWaitTime_ = waiting != nullptr ? mutualWaitTime_ + engine::Time::deltaTime() : 0.0f;
    if (mutualWaitTime_ > 2.0f) {
        mutualWaitTime_ = 0.0f;
        givingWayTo_ = waiting;
        backOffTime_ = kBackOffLimit;
        outOfSightTime_ = 0.0f;
    }
    if (givingWayTo_ && GiveWay(*car, rear)) {
        return;
    }
    // People in the way: wait for them, then edge on, and they step aside.
    const float forPeople = SpeedFor(RoomBeforeTraffic(nose, true));
    waitedForPeople_ = forPeople < 0.3f && wantedSpeed > 0.3f
                           ? waitedForPeople_ + engine::Time::deltaTime()
                           : 0.0f;
    wantedSpeed = std::min(wantedSpeed, std::max(forPeople, waitedForPeople_ > 4.0f ? 1.0f : 0.0f));
    // Held up by something it did not see (a kerb, a car's corner): back off a little and plan
    // again from there.
    stuckTime_ = speed < 0.4f && wantedSpeed > 1.0f ? stuckTime_ + engine::Time::deltaTime() : 0.0f;
    if (stuckTime_ > 3.0f) {
        reverseTime_ = 2.0f;
        stuckTime_ = 0.0f;
    }
    if (reverseTime_ > 0.0f) {
        reverseTime_ -= engine::Time::deltaTime();
        Press(gas_, false);
        Press(brake_, true);
        Straighten();
        if (reverseTime_ <= 0.0f) {
            route_ = {};
        }
        return;
    }
    const bool tooSlow = speed < wantedSpeed - 0.3f;
    const bool tooFast = speed > wantedSpeed + 0.3f;
    Press(gas_, tooSlow && wantedSpeed > 0.0f);
    // Brake hard only while the dashboard's brake needle is well below its limit, lightly
    // otherwise, so the passengers never count a hard brake.
    const float brake = Input(brake_);
    const bool gaugeLow = level.brakeLevel < 0.45f * level.maxBrakeLevel;
    const bool braking = tooFast && speed > 0.2f && (gaugeLow || brake < 0.3f);
    Press(brake_, braking);
    Press(handbrake_, false);
}
