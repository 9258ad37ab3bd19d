/*
 * Makes each material on first request and hands out the same pointer afterwards. Numbered
 * variants are wrapped into range before they serve as map keys, so equivalent numbers share one
 * material. Since the models share these objects, a change made to one through a returned pointer
 * shows on all that use it.
 */
#include "content/CityMaterials.h"

#include <string>

#include "content/CityTextures.h"
#include "engine/render/Material.h"

namespace {

// C++ remainders keep the sign, so the count is added before a second remainder: -1 of 3 becomes
// -1, then 2, then 2.
int Wrapped(int variant, int count) {
    return ((variant % count) + count) % count;
}

// White leaves the texture and the vertex colours as they are.
std::shared_ptr<engine::Material> Make(const std::string& name) {
    return std::make_shared<engine::Material>(name, glm::vec4(1.0f));
}

}  // namespace

std::shared_ptr<engine::Material> CityMaterials::Plain() {
    if (!plain_) {
        plain_ = Make("City Plain");
    }
    return plain_;
}

std::shared_ptr<engine::Material> CityMaterials::Facade(int variant) {
    const int v = Wrapped(variant, CityTextures::kFacadeVariants);
    // Looking up a new key inserts a null pointer; holding it by reference stores the new material
    // in the map.
    std::shared_ptr<engine::Material>& m = facades_[v];
    if (!m) {
        m = Make("Facade " + std::to_string(v));
        m->SetMainTexture(CityTextures::Facade(v));
        // Takes the same `v` as the main texture, so the lights belong to the facade they glow on.
        m->SetTexture(engine::Material::kEmissionMap, CityTextures::FacadeLights(v));
    }
    return m;
}

std::shared_ptr<engine::Material> CityMaterials::ShopFront(int variant) {
    const int v = Wrapped(variant, CityTextures::kShopVariants);
    std::shared_ptr<engine::Material>& m = shops_[v];
    if (!m) {
        m = Make("Shop Front " + std::to_string(v));
        m->SetMainTexture(CityTextures::ShopFront(v));
    }
    return m;
}

std::shared_ptr<engine::Material> CityMaterials::Roof(int variant) {
    const int v = Wrapped(variant, CityTextures::kRoofVariants);
    std::shared_ptr<engine::Material>& m = roofs_[v];
    if (!m) {
        m = Make("Roof " + std::to_string(v));
        m->SetMainTexture(CityTextures::Roof(v));
    }
    return m;
}

std::shared_ptr<engine::Material> CityMaterials::Paving() {
    if (!paving_) {
        paving_ = Make("Paving");
        paving_->SetMainTexture(CityTextures::Pavement());
    }
    return paving_;
}

std::shared_ptr<engine::Material> CityMaterials::Lawn() {
    if (!lawn_) {
        lawn_ = Make("Lawn");
        lawn_->SetMainTexture(CityTextures::Grass());
    }
    return lawn_;
}

std::shared_ptr<engine::Material> CityMaterials::Leaves() {
    if (!leaves_) {
        leaves_ = Make("Leaves");
        leaves_->sway = kLeafSway;
    }
    return leaves_;
}

std::shared_ptr<engine::Material> CityMaterials::LampGlass() {
    if (!lampGlass_) {
        lampGlass_ = Make("Lamp Glass");
        lampGlass_->SetColor(engine::Material::kEmissionColor, {1.0f, 0.82f, 0.55f, 1.0f});
    }
    return lampGlass_;
}

std::shared_ptr<engine::Material> CityMaterials::Water() {
    if (!water_) {
        water_ = Make("Water");
        water_->snowFree = true;
    }
    return water_;
}

// Looks at the material as it is now, so give it its texture before asking.
glm::vec4 CityMaterials::Tint(const engine::Material& material, glm::vec4 plain,
                              glm::vec4 textured) {
    return material.mainTexture() != nullptr ? textured : plain;
}

// The order follows CityTextures::Roof, and the table needs an entry for each of kRoofVariants.
glm::vec4 CityMaterials::RoofColor(int variant) {
    const glm::vec4 colors[] = {
        {0.5f, 0.5f, 0.52f, 1.0f}, {0.74f, 0.38f, 0.28f, 1.0f}, {0.44f, 0.47f, 0.52f, 1.0f}};
    return colors[Wrapped(variant, CityTextures::kRoofVariants)];
}
