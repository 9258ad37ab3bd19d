#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/BusDesign.h"

namespace engine {
class GameObject;
class Material;
class Texture;
}  // namespace engine

// The pictures of the bus options, drawn in code: the decals laid out for one bus's sides (see
// BusDesign::SideUv), the glass tints, the neon strips and the tyres' rubber.
class BusTextures {
public:
    BusTextures() = delete;

    // Decals are clear except for their ink, so the paint shows around and through them; the
    // window band and the top edge stay clear.
    // A broad band under the windows and a thin one low on the skirt line.
    static std::shared_ptr<engine::Texture> StripeDecal(const BusDesign& bus);
    // Forward-pointing chevrons along the lower wall over a thin band.
    static std::shared_ptr<engine::Texture> ChevronDecal(const BusDesign& bus);

    // A flat see-through tint.
    static std::shared_ptr<engine::Texture> GlassTint(glm::vec4 tint);
    // A strip that glows in the middle and fades to nothing at its long edges.
    static std::shared_ptr<engine::Texture> NeonStrip(glm::vec3 color);
    // The tyres' dark rubber: their colour comes from it, the wheel colour only tints it.
    static std::shared_ptr<engine::Texture> Rubber();

    // The destination sign's face: `text` (the route, the level's name) in amber dots on black
    // (CityTextures::DestinationSign), unlit so it reads the same by day and by night. Made once
    // per text and shared, for a face of SignPictures::kSignAspect (16:3).
    static std::shared_ptr<engine::Material> DestinationSign(const std::string& text);
    // The name of the sign's face among a bus's parts.
    static constexpr const char* kDestinationSign = "Destination Sign";
    // Puts `text` on every renderer of `bus` whose object is named kDestinationSign: the level's
    // name once a level starts.
    static void ShowDestination(engine::GameObject& bus, const std::string& text);

    // Decal pixels per metre of the bus's side.
    static constexpr float kPixelsPerMetre = 32.0f;
};
