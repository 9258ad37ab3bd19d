#include "content/StopBuilder.h"
#include "content/SceneParts.h"

#include "content/City.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "level/HitTrigger.h"
#include "level/ParkingSpotTrigger.h"

namespace {

const glm::vec4 kBay{0.98f, 0.80f, 0.10f, 1.0f};
const glm::vec4 kPole{0.80f, 0.80f, 0.82f, 1.0f};
const glm::vec4 kShelterRoof{0.20f, 0.42f, 0.70f, 1.0f};
const glm::vec4 kGlass{0.70f, 0.85f, 0.95f, 0.55f};

}  // namespace

StopBuilder::Built StopBuilder::Build(engine::GameObject& parent, const CityLayout& city,
                                      const CityLayout::Stop& authored) {
    engine::Scene& scene = *parent.scene();
    engine::GameObject* root =
        SceneParts::Child(parent, "Stop " + authored.name, authored.position);
    root->transform().SetLocalEulerAngles({0.0f, authored.heading, 0.0f});
    auto* stop = root->AddComponent<ParkingSpotTrigger>();
    stop->CarShouldBeFacingTheSameDirection = true;

    // Front and rear halves of the bay: a 12 m bus standing in it fills both.
    const struct {
        const char* name;
        HitTrigger::HitSpot spot;
        float z;
    } areas[] = {{"Area Front", HitTrigger::HitSpot::HitSpot1, 3.5f},
                 {"Area Rear", HitTrigger::HitSpot::HitSpot2, -3.5f}};
    for (const auto& a : areas) {
        engine::GameObject* area = SceneParts::Child(*root, a.name, {0.0f, 1.5f, a.z});
        auto* box = area->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {3.0f, 3.0f, 4.0f};
        auto* trigger = area->AddComponent<HitTrigger>();
        trigger->myParkingSpotTrigger = stop;
        trigger->myHitSpot = a.spot;
    }

    // Where the passengers wait: on the pavement to the right of the bay.
    const float toPavement = city.KerbDistance() + 2.0f;
    engine::GameObject* waiting =
        SceneParts::Child(*root, "Waiting Area", {toPavement, 0.65f, 0.0f});
    auto* waitingBox = waiting->AddComponent<engine::BoxCollider>();
    waitingBox->isTrigger = true;
    waitingBox->size = {1.6f, 1.0f, 6.0f};

    // The bay's yellow outline on the road.
    City::Block(root, scene, "Bay Left", {-1.7f, 0.02f, 0.0f}, {0.2f, 0.01f, 14.0f}, kBay, false);
    City::Block(root, scene, "Bay Right", {1.7f, 0.02f, 0.0f}, {0.2f, 0.01f, 14.0f}, kBay, false);
    City::Block(root, scene, "Bay Front", {0.0f, 0.02f, 7.0f}, {3.6f, 0.01f, 0.2f}, kBay, false);
    City::Block(root, scene, "Bay Rear", {0.0f, 0.02f, -7.0f}, {3.6f, 0.01f, 0.2f}, kBay, false);

    // Sign and shelter on the pavement.
    const float pavementEdge = city.KerbDistance();
    City::Block(root, scene, "Stop Pole", {pavementEdge + 0.6f, 1.7f, 6.0f}, {0.12f, 3.1f, 0.12f},
                kPole, true);
    City::Block(root, scene, "Stop Sign", {pavementEdge + 0.6f, 3.1f, 6.0f}, {0.08f, 0.9f, 0.9f},
                kBay, false);
    engine::GameObject* label =
        SceneParts::Child(*root, "Stop Name", {pavementEdge + 0.6f, 3.75f, 6.0f});
    label->transform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->text = authored.name;
    text->characterSize = 0.45f;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    City::Block(root, scene, "Shelter Roof", {pavementEdge + 2.2f, 2.6f, -1.0f},
                {2.0f, 0.12f, 5.0f}, kShelterRoof, false);
    City::Block(root, scene, "Shelter Back", {pavementEdge + 3.3f, 1.45f, -1.0f},
                {0.1f, 2.3f, 5.0f}, kGlass, true);
    return {stop, waitingBox};
}
