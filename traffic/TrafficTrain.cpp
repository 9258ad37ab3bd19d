/*
 * Runs a train as a head that follows the way point lines and a row of carts that repeat its route
 * from their own queues of lines. Initialize builds the carts and hides everything; once the delay
 * is over, TrafficUpdate moves the head and then the carts, showing each as it sets out.
 * GetNewLine passes the lines the head takes on to the carts, and ReachedEnd only hides the head,
 * since carts may still be under way. When head and carts have all finished, the train goes back
 * to the manager.
 */
#include "traffic/TrafficTrain.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrafficTrainCart.h"
#include "traffic/WayPoint.h"

namespace Traffic {

void TrafficTrain::Initialize(WayPoint* _startWayPoint, engine::Transform* _playerCar,
                              TrafficManager* _theTrafficManager) {
    // Comes first because MakeCarts reads the start node and the current line.
    TrafficClass::Initialize(_startWayPoint, _playerCar, _theTrafficManager);
    car = false;
    pedestrian = false;
    train = true;
    // A reused train may still own carts from an earlier run; they go before new ones are made.
    for (const engine::Ref<TrafficTrainCart>& cart : myTrainCarts) {
        if (cart) {
            engine::DestroyImmediate(&cart->gameObject());
        }
    }
    myTrainCarts.clear();
    MakeCarts();
    toChangeInEnabled.clear();
    // Recording has to follow MakeCarts and precede SetAllInActive, which hides only what has an
    // entry.
    Record(*this);
    for (const engine::Ref<TrafficTrainCart>& cart : myTrainCarts) {
        Record(*cart);
    }
    SetAllInActive();
    headShown = false;
    initialized = true;
}

void TrafficTrain::MakeCarts() {
    if (typeOfCartsForThisTrain.empty()) {
        return;
    }
    const int count = engine::Random::Range(minAmountOfCarts, maxAmountOfCarts);
    // A count of 0 or less leaves the head alone; the clamp keeps a negative one from turning into
    // a huge size_t.
    finishedCarts_.reserve(static_cast<size_t>(std::max(count, 0)));
    // Measured only while the box is all zero, so one that is already set is kept.
    if (myBounds.center == glm::vec3(0.0f) && myBounds.extents == glm::vec3(0.0f)) {
        if (const engine::Collider* collider = gameObject().GetComponent<engine::Collider>()) {
            myBounds = collider->bounds();
        }
    }
    engine::Transform& head = transform();
    const glm::vec3 forward = head.forward();
    WayPoint* start = StartWayPoint();
    const WayPointManager::Line* firstLine = CurrentLine();
    const TrafficTrainCart* chosen = nullptr;
    // Each cart stands right behind the one before it, the first right behind the head.
    float offset = HalfLengthAlong(myBounds, forward);
    for (int i = 0; i < count; ++i) {
        // With allCartsAreSame the first usable draw serves the whole train. An empty entry skips
        // this cart and is drawn again for the next; offset has not grown, so no gap is left.
        if (chosen == nullptr || !allCartsAreSame) {
            const int drawn =
                engine::Random::Range(0, static_cast<int>(typeOfCartsForThisTrain.size()));
            chosen = typeOfCartsForThisTrain[static_cast<size_t>(drawn)].Get();
        }
        if (chosen == nullptr) {
            continue;
        }
        // Carts become siblings of the head, not children: as children they would be carried along
        // by its movement, and the head's Record would collect their renderers and colliders too.
        TrafficTrainCart* cart = engine::Instantiate(*chosen, head.parent());
        if (cart == nullptr) {
            continue;
        }
        cart->gameObject().name = "Train Cart " + std::to_string(i);
        cart->transform().SetRotation(head.rotation());
        cart->transform().SetPosition(head.position());
        // Measured in the head's pose first, because the half length along forward must be known
        // before the cart can be placed; measured again below at its final place.
        cart->MeasureBounds();
        const float half = HalfLengthAlong(cart->myBounds, forward);
        // Half a cart is added before placing and half after. With half lengths of 6 for the head
        // and 5 for the carts, the first two centres lie 11 and 21 behind the head, and the boxes
        // meet at 6 and 16.
        offset += half;
        cart->transform().SetPosition(head.position() - forward * offset);
        offset += half;
        cart->MeasureBounds();
        // The head's pace keeps the carts' spacing along the lines.
        cart->movementSpeed = movementSpeed;
        cart->rotationSpeed = rotationSpeed;
        // A cart first closes up to where the head started, then takes the head's lines.
        cart->Initialize(start, playerCar.Get(), theTrafficManager.Get());
        // GetNewLine hands on only lines taken later, so the head's current one must be queued
        // here.
        if (firstLine != nullptr) {
            cart->nextLines.emplace_back(currentLineOwner, currentLineIndex);
        }
        myTrainCarts.emplace_back(cart);
    }
}

// Projects the box onto the direction, which must have length 1. Extents (1, 2, 6) give 6 along
// (0, 0, 1), and 0.6 + 4.8 = 5.4 along (0.6, 0, 0.8).
float TrafficTrain::HalfLengthAlong(const engine::Bounds& box, const glm::vec3& direction) {
    return std::abs(direction.x) * box.extents.x + std::abs(direction.y) * box.extents.y +
           std::abs(direction.z) * box.extents.z;
}

// Keeps the parts found, so showing and hiding need no search of the hierarchy. It does not look
// for an older entry; callers make sure the owner has none.
void TrafficTrain::Record(MoveableClass& owner) {
    ImportantParts parts;
    for (engine::MeshRenderer* renderer :
         owner.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        parts.theRenderers.emplace_back(renderer);
    }
    for (engine::Collider* collider :
         owner.gameObject().GetComponentsInChildren<engine::Collider>(true)) {
        parts.theColliders.emplace_back(collider);
    }
    toChangeInEnabled.emplace_back(&owner, std::move(parts));
}

void TrafficTrain::Update() {
    // The manager does not update its train group, so the train drives itself, but not before
    // Initialize has given it a route.
    if (initialized) {
        TrafficUpdate();
    }
}

void TrafficTrain::TrafficUpdate() {
    // With 0.01 s left and a frame of 0.02 s the timer drops to -0.01 and the train moves in this
    // same frame; landing exactly on 0 costs one more frame.
    if (delayTimer > 0.0f) {
        delayTimer -= engine::Time::deltaTime();
        // Waiting until the delay has run out; an authored 0 starts at once.
        if (delayTimer >= 0.0f) {
            return;
        }
    }
    if (move) {
        Move();
        // The head appears only after a first step, and headShown limits this, horn included, to
        // once per Initialize.
        if (!headShown && !reachedEnd) {
            headShown = true;
            ChangeActiveStateRenderers(this, true, true);
            SoundHorn();
        }
    }
    const float dt = engine::Time::deltaTime();
    std::vector<engine::Ref<TrafficTrainCart>>& finished = finishedCarts_;
    // Finished carts are collected here and erased after the loop, as erasing inside it would
    // break the iteration. The member list keeps its room between frames.
    finished.clear();
    for (const engine::Ref<TrafficTrainCart>& ref : myTrainCarts) {
        TrafficTrainCart* cart = ref.Get();
        if (cart == nullptr || cart->reachedEnd) {
            finished.push_back(ref);
            continue;
        }
        cart->MoveCart(dt);
        // Carts stay hidden until they reach the beginning, so they appear one by one.
        if (!cart->Active && cart->reachedBegin) {
            ChangeActiveStateRenderers(cart, true, true);
            cart->Active = true;
        }
    }
    // A finished cart leaves the train; it is taken away rather than left standing at the end,
    // where the next carts would pile onto it, and so a reused train leaves none behind.
    for (const engine::Ref<TrafficTrainCart>& ref : finished) {
        std::erase(myTrainCarts, ref);
        // Entries whose owner no longer exists are dropped along with this cart's.
        std::erase_if(toChangeInEnabled, [&ref](const auto& entry) {
            return !entry.first || entry.first.Get() == ref.Get();
        });
        if (ref) {
            engine::Destroy(&ref->gameObject());
        }
    }
    // The head must outlast its carts, because this update is what moves them. With nullptr the
    // manager looks for the group itself.
    if (reachedEnd && myTrainCarts.empty() && theTrafficManager) {
        theTrafficManager->RemoveTraffic(this, nullptr);
    }
}

void TrafficTrain::GetNewLine() {
    TrafficClass::GetNewLine();
    if (reachedEnd) {
        return;
    }
    // Carts get the head's choice rather than making their own, which keeps the train on one
    // route.
    for (const engine::Ref<TrafficTrainCart>& cart : myTrainCarts) {
        if (cart) {
            cart->nextLines.emplace_back(currentLineOwner, currentLineIndex);
        }
    }
}

void TrafficTrain::ReachedEnd() {
    reachedEnd = true;
    // Only renderers and colliders go off, so Update keeps running for the carts.
    ChangeActiveStateRenderers(this, false, true);
}

void TrafficTrain::SetAllInActive() {
    for (auto& entry : toChangeInEnabled) {
        ChangeActiveStateRenderers(entry.first.Get(), false, true);
    }
}

void TrafficTrain::ChangeActiveStateRenderers(MoveableClass* objectOfMeshRenderers, bool activity,
                                              bool checkIfContains) {
    auto found = std::find_if(toChangeInEnabled.begin(), toChangeInEnabled.end(),
                              [objectOfMeshRenderers](const auto& entry) {
                                  return entry.first && entry.first.Get() == objectOfMeshRenderers;
                              });
    // With checkIfContains set, an owner without an entry is ignored; otherwise it is recorded
    // now, and its entry is the last one.
    if (found == toChangeInEnabled.end()) {
        if (checkIfContains || objectOfMeshRenderers == nullptr) {
            return;
        }
        Record(*objectOfMeshRenderers);
        found = std::prev(toChangeInEnabled.end());
    }
    for (const engine::Ref<engine::MeshRenderer>& renderer : found->second.theRenderers) {
        if (renderer) {
            renderer->SetEnabled(activity);
        }
    }
    for (const engine::Ref<engine::Collider>& collider : found->second.theColliders) {
        if (collider) {
            collider->SetEnabled(activity);
        }
    }
}

void TrafficTrain::SoundHorn() {
    if (!hornSound) {
        return;
    }
    // The source is made for the first horn and kept, so a reused train does not gain another on
    // each run.
    if (!hornSource) {
        auto* source = gameObject().AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->clip = hornSound;
        source->spatial = true;
        // A train is heard far down the line.
        source->minDistance = 25.0f;
        source->maxDistance = 400.0f;
        hornSource = source;
    }
    AudioManager::Instance()->PlaySound(hornSource.Get(), AudioManager::TypeOfSound::SoundEffect,
                                        1.0f, 1.0f);
}

}  // namespace Traffic
