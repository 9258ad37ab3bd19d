#pragma once

#include <map>
#include <memory>

#include <glm/glm.hpp>

namespace engine {
class Material;
}

// The few materials the city's static models are drawn with, made once per district and shared
// by every model that asks: the static batcher joins pieces per material, so sharing keeps the
// draw calls to a handful per block. Colours go in the models' vertex colours, not in these.
class CityMaterials {
public:
    // Plain white: the pieces' vertex colours are all there is.
    std::shared_ptr<engine::Material> Plain();
    // Upper storeys: CityTextures::Facade(variant) with FacadeLights(variant) glowing at night.
    std::shared_ptr<engine::Material> Facade(int variant);
    // A ground storey: CityTextures::ShopFront(variant).
    std::shared_ptr<engine::Material> ShopFront(int variant);
    // A pitched roof's covering: CityTextures::Roof(variant).
    std::shared_ptr<engine::Material> Roof(int variant);
    // Paving slabs (plazas, courtyards) and lawns.
    std::shared_ptr<engine::Material> Paving();
    std::shared_ptr<engine::Material> Lawn();
    // Leaves that bend in the wind.
    std::shared_ptr<engine::Material> Leaves();
    // A lamp's glass, warm at night.
    std::shared_ptr<engine::Material> LampGlass();
    // The harbour's water: plain like Plain(), but snow never settles on it.
    std::shared_ptr<engine::Material> Water();

    // The vertex colour a piece drawn with `material` wants: `plain` while the material has no
    // texture, `textured` once its texture brings colours of its own.
    static glm::vec4 Tint(const engine::Material& material, glm::vec4 plain,
                          glm::vec4 textured = glm::vec4(1.0f));
    // `color` darkened by `factor` (0..1), its alpha kept: trims, shadowed parts.
    static glm::vec4 Shade(glm::vec4 color, float factor) {
        return {color.r * factor, color.g * factor, color.b * factor, color.a};
    }
    // Over the paving texture: warmer than the pavements, so paths and squares read as their own.
    static constexpr glm::vec4 kPathTint{1.0f, 0.9f, 0.72f, 1.0f};
    static constexpr glm::vec4 kSquareTint{1.0f, 0.95f, 0.86f, 1.0f};
    // The colour of a roof covering by CityTextures::Roof's variant (gravel, tiles, slates): the
    // pale textures take it as a tint.
    static glm::vec4 RoofColor(int variant);
    // How far the leaves bend per metre above their model's foot.
    static constexpr float kLeafSway = 0.04f;

private:
    std::shared_ptr<engine::Material> plain_, paving_, lawn_, leaves_, lampGlass_, water_;
    std::map<int, std::shared_ptr<engine::Material>> facades_, shops_, roofs_;
};
