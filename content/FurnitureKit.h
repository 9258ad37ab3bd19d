#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

class CityMaterials;
class ModelMesh;
namespace engine {
class GameObject;
class Material;
}  // namespace engine

// The city's small things, drawn into a ModelMesh at a foot point on the ground: trees, lamp
// posts, benches, bins, bollards, signs, hedges, parked cars, fountains and a statue. Models put
// together from them use the kit's material slots, so a street's worth of pieces shares five
// materials. None has a collider: a bus brushing a bin must never be caught on it.
class FurnitureKit {
public:
    enum Slot { kPlain, kLeaves, kLampGlass, kLawn, kPaving };
    enum class Sign { GiveWay, Parking, OneWay, NoEntry };

    static constexpr float kLampHeight = 6.4f;
    // How far the lamp's arm reaches out over the road from its post.
    static constexpr float kLampReach = 1.4f;
    static constexpr float kLightRange = 14.0f;
    static constexpr float kLightIntensity = 1.5f;
    static constexpr glm::vec4 kLightColor{1.0f, 0.8f, 0.56f, 1.0f};
    // Where a street tree's crown starts: above the roof of a bus at the kerb.
    static constexpr float kCrownBase = 3.6f;

    explicit FurnitureKit(CityMaterials& materials);

    // The materials of the slots, in slot order.
    const std::vector<std::shared_ptr<engine::Material>>& Materials() const { return slots_; }

    // An object under `parent` at `position`, turned by `yaw`, drawing `model`.
    engine::GameObject* Piece(engine::GameObject& parent, const char* name, glm::vec3 position,
                              float yaw, const ModelMesh& model) const;
    // A street lamp whose arm reaches along its local +Z, with its light ("Street Lamp Light", a
    // warm point light under the head) on a child, switched off until night.
    engine::GameObject* Lamp(engine::GameObject& parent, glm::vec3 foot, float yaw) const;

    // `kind` picks the crown's shape (round, tall, broad), `leaf` its colour; `size` about 1.
    static void Tree(ModelMesh& model, glm::vec3 foot, float size, int kind, int leaf,
                     float crownBase = kCrownBase);
    static void LampPost(ModelMesh& model, glm::vec3 foot, float yaw);
    // Seat facing the way `yaw` turns +Z to.
    static void Bench(ModelMesh& model, glm::vec3 foot, float yaw);
    static void Bin(ModelMesh& model, glm::vec3 foot);
    static void Bollard(ModelMesh& model, glm::vec3 foot);
    // Its face looks along `yaw`'s +Z.
    static void SignPost(ModelMesh& model, glm::vec3 foot, float yaw, Sign sign);
    // A trimmed hedge standing on `foot` (its centre), `size` across.
    static void Hedge(ModelMesh& model, glm::vec3 foot, glm::vec3 size);
    static void Car(ModelMesh& model, glm::vec3 foot, float yaw, int color);
    static void Fountain(ModelMesh& model, glm::vec3 foot, float radius);
    static void Statue(ModelMesh& model, glm::vec3 foot, float yaw);
    // A flat stretch of `slot` (lawn, paving or a plain colour) lying `lift` above `foot`.
    static void Patch(ModelMesh& model, glm::vec3 foot, glm::vec2 size, glm::vec4 color, int slot,
                      float lift = 0.01f);

    // `v` turned by `yaw` degrees about Y (+Z towards +X).
    static glm::vec3 Turn(glm::vec3 v, float yaw);
    static glm::vec4 LeafColor(int n);
    static glm::vec4 CarColor(int n);
    // The paint of the n-th shipping container (wraps): a dice's draw picks one.
    static glm::vec4 ContainerColor(uint32_t n);

private:
    std::vector<std::shared_ptr<engine::Material>> slots_;
};
