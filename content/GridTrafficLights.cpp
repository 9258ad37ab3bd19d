#include "content/GridTrafficLights.h"

#include <memory>
#include <string>

#include "content/City.h"
#include "content/SceneLights.h"
#include "content/SceneParts.h"
#include "engine/math/Rotation.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "traffic/RoadTrafficLight.h"
#include "traffic/TrafficLightGroup.h"
#include "traffic/TrafficLightHandler.h"

using Arm = GridLayout::Arm;

namespace {

const glm::vec4 kPost{0.25f, 0.26f, 0.28f, 1.0f};
const glm::vec4 kHousing{0.08f, 0.08f, 0.09f, 1.0f};
const glm::vec4 kRed{1.0f, 0.12f, 0.08f, 1.0f};
const glm::vec4 kGreen{0.15f, 1.0f, 0.35f, 1.0f};
constexpr float kPostHeight = 3.2f;

const char* ArmName(Arm arm) {
    switch (arm) {
        case Arm::North:
            return "North";
        case Arm::East:
            return "East";
        case Arm::South:
            return "South";
        case Arm::West:
            return "West";
    }
    return "";
}

engine::MeshRenderer* Piece(engine::GameObject& parent, const std::string& name, glm::vec3 local,
                            glm::vec3 size, glm::vec4 color, bool lit) {
    engine::GameObject* part = SceneParts::Child(parent, name, local);
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::MeshBuilder::Box(size);
    auto material = std::make_shared<engine::Material>(name, color);
    // A lamp shines whatever the sun does.
    material->unlit = lit;
    renderer->materials.push_back(std::move(material));
    return renderer;
}

class Builder {
public:
    Builder(engine::Scene& scene, const GridLayout& layout)
        : scene_(scene), g_(layout), root_(engine::GameObject::Create("Junction Lights", scene)) {}

    GridTrafficLights::Lights Run() {
        GridTrafficLights::Lights lights;
        // The scene's one handler, shared with its level crossings (the scene wakes it).
        Traffic::TrafficLightHandler* handler = SceneLights::Handler(scene_);
        handler->SetTimeTillTrafficLightsAreSwitched(GridTrafficLights::kSwitchInterval);
        for (int i = 0; i <= g_.blocksX; ++i) {
            for (int j = 0; j <= g_.blocksZ; ++j) {
                if (GridTrafficLights::IsJunction(g_, i, j)) {
                    Junction(i, j, *handler, lights.approaches);
                }
            }
        }
        lights.handler = handler;
        return lights;
    }

private:
    void Junction(int i, int j, Traffic::TrafficLightHandler& handler,
                  std::vector<GridTrafficLights::Approach>& approaches) {
        const std::string where = std::to_string(i) + " " + std::to_string(j);
        // One group per approach, each conflicting with every other one of the junction: only one
        // arm drives at a time, so no one turning across another's way meets it half-way.
        std::vector<Traffic::TrafficLightGroup*> groups;
        for (Arm arm : GridLayout::kArms) {
            if (!g_.HasArm(i, j, arm)) {
                continue;
            }
            Traffic::RoadTrafficLight* light = Light(i, j, arm, where);
            approaches.push_back({i, j, arm, light});
            engine::GameObject* object =
                engine::GameObject::Create("Light Group " + where + " " + ArmName(arm), scene_);
            object->transform().SetParent(&root_->transform(), false);
            auto* group = object->AddComponent<Traffic::TrafficLightGroup>();
            handler.allTrafficGroups.emplace_back(group);
            group->theTrafficLightsOfThisGroup.emplace_back(light);
            groups.push_back(group);
        }
        for (Traffic::TrafficLightGroup* group : groups) {
            for (Traffic::TrafficLightGroup* other : groups) {
                if (other != group) {
                    group->cancelsOutTheseTrafficGroups.emplace_back(other);
                }
            }
        }
    }

    // The light of the cars coming in by `arm`: its volume over their lanes, its local negative x
    // pointing into the junction (the far side), its border at the volume's inner end.
    Traffic::RoadTrafficLight* Light(int i, int j, Arm arm, const std::string& where) {
        const glm::vec3 out = GridLayout::Direction(arm);
        const glm::vec3 side = GridLayout::RightOf(-out);  // the incoming lanes' side
        const float border = GridTrafficLights::BorderDistance(g_);
        const float length = GridTrafficLights::kVolumeLength;
        const glm::vec3 centre = g_.Junction(i, j) + out * (border + length / 2.0f) +
                                 side * (g_.Half() / 2.0f) + glm::vec3(0.0f, 1.5f, 0.0f);

        engine::GameObject* object =
            engine::GameObject::Create("Traffic Light " + where + " " + ArmName(arm), scene_);
        object->transform().SetParent(&root_->transform(), false);
        object->transform().SetPosition(centre);
        // Facing so that the local x axis is `out`: the right of -RightOf(out) is `out`.
        object->transform().SetRotation(engine::Rotation::LookRotation(-GridLayout::RightOf(out)));
        auto* volume = object->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->size = {length, 3.0f, g_.Half() - 0.6f};

        engine::GameObject* borderPoint =
            SceneParts::Child(*object, "Border", {-length / 2.0f, -1.5f, 0.0f});
        auto* light = object->AddComponent<Traffic::RoadTrafficLight>();
        light->border = &borderPoint->transform();
        Lamps(*light, g_.Junction(i, j) + out * g_.StopLine() + side * (g_.Half() + 0.4f), out);
        light->SwitchLights();
        return light;
    }

    // A post on the kerb beside the stop line, its lamps towards the cars that wait for it.
    void Lamps(Traffic::RoadTrafficLight& light, glm::vec3 base, glm::vec3 towardsCars) {
        engine::GameObject* post =
            City::Block(root_, scene_, "Light Post",
                        base + glm::vec3(0.0f, City::kCurb + kPostHeight / 2.0f, 0.0f),
                        {0.18f, kPostHeight, 0.18f}, kPost, true);
        // The head's local +z faces the cars.
        engine::GameObject* head =
            SceneParts::Child(*post, "Light Head", {0.0f, kPostHeight / 2.0f - 0.1f, 0.0f});
        head->transform().SetRotation(engine::Rotation::LookRotation(towardsCars));
        Piece(*head, "Light Housing", {0.0f, 0.0f, 0.0f}, {0.45f, 1.0f, 0.3f}, kHousing, false);
        light.redLights.emplace_back(
            Piece(*head, "Red Lamp", {0.0f, 0.22f, 0.16f}, {0.32f, 0.32f, 0.06f}, kRed, true));
        light.greenLights.emplace_back(
            Piece(*head, "Green Lamp", {0.0f, -0.22f, 0.16f}, {0.32f, 0.32f, 0.06f}, kGreen, true));
    }

    engine::Scene& scene_;
    const GridLayout& g_;
    engine::GameObject* root_;
};

}  // namespace

bool GridTrafficLights::IsJunction(const GridLayout& layout, int i, int j) {
    int arms = 0;
    for (Arm arm : GridLayout::kArms) {
        arms += layout.HasArm(i, j, arm) ? 1 : 0;
    }
    return arms >= 3;
}

GridTrafficLights::Lights GridTrafficLights::Build(engine::Scene& scene, const GridLayout& layout) {
    return Builder(scene, layout).Run();
}
