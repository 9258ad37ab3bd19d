#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/physics/Bounds.h"
#include "traffic/TrafficClass.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class MeshRenderer;
}  // namespace engine

namespace Traffic {

class TrafficTrainCart;

// The head of a train, on lines whose nodes allow trains, followed by a random number of carts
// that travel the same lines in the same order. The whole train starts invisible; the head shows
// when it first moves and hides at the end of its journey, each cart shows when it starts along
// its lines, and the train is handed back once the head and every cart have ended.
class TrafficTrain : public engine::ComponentBase<TrafficTrain, TrafficClass> {
public:
    // Everything visible and solid of the head or of one cart.
    struct ImportantParts {
        std::vector<engine::Ref<engine::MeshRenderer>> theRenderers;
        std::vector<engine::Ref<engine::Collider>> theColliders;
    };

    // Seconds before the first movement; counted down once in the instance's life.
    float delayTimer = 2.0f;
    int minAmountOfCarts = 0;
    int maxAmountOfCarts = 5;  // excluded
    std::vector<engine::Ref<TrafficTrainCart>> typeOfCartsForThisTrain;
    bool allCartsAreSame = false;  // one template, drawn once, for every cart
    std::vector<engine::Ref<TrafficTrainCart>> myTrainCarts;  // front first
    // By owner: the head itself, or one of its carts.
    std::vector<std::pair<engine::Ref<MoveableClass>, ImportantParts>> toChangeInEnabled;
    engine::Bounds myBounds;  // the head's collider box in world space, measured once
    // Blown from the head, heard from where it is, each time the train comes into view.
    std::shared_ptr<engine::AudioClip> hornSound;

    void Initialize(WayPoint* _startWayPoint, engine::Transform* _playerCar,
                    TrafficManager* _theTrafficManager) override;
    // The traffic manager drives only cars and pedestrians, so an initialised train drives itself.
    void Update() override;
    void TrafficUpdate() override;
    // Also queues the head's new line on every cart.
    void GetNewLine() override;
    void ReachedEnd() override;

    void SetAllInActive();
    // With checkIfContains, an owner without a record is ignored; otherwise it is recorded first.
    void ChangeActiveStateRenderers(MoveableClass* objectOfMeshRenderers, bool activity,
                                    bool checkIfContains);

private:
    void MakeCarts();
    void SoundHorn();
    void Record(MoveableClass& owner);
    engine::Ref<engine::AudioSource> hornSource;
    // Half the length of a box along `direction` (a unit vector).
    static float HalfLengthAlong(const engine::Bounds& box, const glm::vec3& direction);

    bool initialized = false;
    bool headShown = false;
    // The carts that reached the end this frame; kept so a frame allocates nothing.
    std::vector<engine::Ref<TrafficTrainCart>> finishedCarts_;
};

}  // namespace Traffic
