/*
 * Fills a bus's customization lists from its design and builds the wheel and roof templates those
 * lists point to. Fill() appends and does not clear, so it must run once on a fresh entry or the
 * options appear twice. Order matters in every list, as the first entry is the one a new bus
 * shows. Decals, roofs, wheels, glass and neon are priced by index, the first at nothing, while
 * paints bring their prices from the design.
 */
#include "content/BusOptions.h"

#include <algorithm>
#include <memory>

#include "content/BusShell.h"
#include "content/BusTextures.h"
#include "content/SceneParts.h"
#include "customization/CarCustomization.h"
#include "engine/object/Objects.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace {

// BusFittings.cpp has a kChrome of its own with another value; the unnamed namespaces keep the two
// apart.
const glm::vec4 kChrome{0.82f, 0.84f, 0.88f, 1.0f};
const glm::vec4 kHubCap{0.25f, 0.26f, 0.28f, 1.0f};
const glm::vec4 kSteelRim{0.5f, 0.52f, 0.55f, 1.0f};
const glm::vec4 kPod{0.78f, 0.8f, 0.82f, 1.0f};
const glm::vec4 kFan{0.16f, 0.17f, 0.19f, 1.0f};

}  // namespace

void BusOptions::Fill(CarCustomization& bus) const {
    for (const BusDesign::Paint& p : design_.paints) {
        CarCustomization::CarPaintCustomization paint;
        paint.paintColor = engine::Color(p.color);
        paint.specularPaintColor = engine::Color::White;
        paint.paintCost = p.cost;
        // Compares addresses, so `p` has to stay a reference; a copy would match nothing and leave
        // every paint locked. With no paints the loop never reaches front().
        paint.Unlocked = &p == &design_.paints.front();
        bus.carPaints.push_back(paint);
    }

    const std::shared_ptr<engine::Texture> decals[] = {BusTextures::StripeDecal(design_),
                                                       BusTextures::ChevronDecal(design_)};
    for (size_t k = 0; k < std::size(decals); ++k) {
        CarCustomization::DecalCustomization decal;
        decal.decalCost = k == 0 ? 0 : kDecalCost;
        decal.decalTextures = decals[k];
        decal.Unlocked = true;
        bus.decals.push_back(decal);
    }

    // Nothing on the roof first: the slot becomes an empty object.
    const engine::Ref<engine::GameObject> roofs[] = {nullptr, AirConditionerTemplate()};
    for (size_t k = 0; k < std::size(roofs); ++k) {
        CarCustomization::RoofAccesoryCustomization roof;
        roof.roofAccesoryCost = k == 0 ? 0 : kRoofAccesoryCost;
        roof.roofAccesoryObject = roofs[k];
        roof.Unlocked = true;
        bus.roofAccesories.push_back(roof);
    }

    // False comes first, which puts the plain wheel at the head of the list.
    for (bool hub : {false, true}) {
        CarCustomization::WheelCustomization wheel;
        wheel.wheelCost = hub ? kWheelCost : 0;
        wheel.wheelObject = WheelTemplate(hub);
        wheel.Unlocked = true;
        bus.wheels.push_back(wheel);
    }

    // The first tint is the colour the shell's own windows are built with, so the default option
    // matches the bus as built; the second is darker.
    const glm::vec4 tints[] = {BusShell::kGlass, {0.12f, 0.14f, 0.16f, 0.6f}};
    for (size_t k = 0; k < std::size(tints); ++k) {
        CarCustomization::GlassCustomization glass;
        glass.glassCost = k == 0 ? 0 : kGlassCost;
        glass.glassTexture = BusTextures::GlassTint(tints[k]);
        glass.Unlocked = true;
        bus.glasses.push_back(glass);
    }

    const glm::vec3 glows[] = {{0.2f, 0.6f, 1.0f}, {1.0f, 0.3f, 0.7f}};
    for (size_t k = 0; k < std::size(glows); ++k) {
        CarCustomization::NeonCustomization neon;
        neon.neonCost = k == 0 ? 0 : kNeonCost;
        neon.neonTexture = BusTextures::NeonStrip(glows[k]);
        neon.Unlocked = true;
        bus.neons.push_back(neon);
    }
}

// The tyre's renderer goes on the root and the metal parts on children with materials of their
// own, which keeps the wheel colour off them. The cylinder's axis is upright, as for the grab
// poles in BusShell, so the wheel lies flat here.
engine::GameObject* BusOptions::WheelTemplate(bool hub) const {
    engine::GameObject* tyre =
        engine::CreateTemplate(design_.name + (hub ? " Chrome Hub Wheel" : " Plain Wheel"));
    // White, so the wheel colour tints the rubber instead of replacing it.
    auto* renderer = BusShell::Shape(
        *tyre, engine::MeshBuilder::Cylinder(design_.wheelRadius, design_.tyreWidth, 18),
        glm::vec4(1.0f));
    renderer->materials.front()->SetMainTexture(BusTextures::Rubber());
    if (hub) {
        // Proud of the tyre on both faces; not tinted by the wheel colour.
        BusShell::Shape(*SceneParts::Child(*tyre, "Hub", glm::vec3(0.0f)),
                        engine::MeshBuilder::Cylinder(design_.wheelRadius * 0.6f,
                                                      design_.tyreWidth + 0.02f, 18),
                        kChrome);
        // Wider again than the hub, so it shows in front of it: for a 0.36 tyre the hub is 0.38
        // wide and the cap 0.40, each step 1 cm per face.
        BusShell::Shape(*SceneParts::Child(*tyre, "Hub Cap", glm::vec3(0.0f)),
                        engine::MeshBuilder::Cylinder(design_.wheelRadius * 0.18f,
                                                      design_.tyreWidth + 0.04f, 12),
                        kHubCap);
    } else {
        // A painted steel rim, so even the plain wheel reads as a wheel turning, not a drum.
        BusShell::Shape(*SceneParts::Child(*tyre, "Rim", glm::vec3(0.0f)),
                        engine::MeshBuilder::Cylinder(design_.wheelRadius * 0.55f,
                                                      design_.tyreWidth + 0.02f, 14),
                        kSteelRim);
    }
    return tyre;
}

engine::GameObject* BusOptions::AirConditionerTemplate() const {
    engine::GameObject* root = engine::CreateTemplate(design_.name + " Air Conditioner");
    // Keeps at least 30 cm of roof free on both sides; the 1.4 limit applies from a half width of
    // 1.0 upwards.
    const float width = std::min(1.4f, 2.0f * design_.halfWidth - 0.6f);
    // A 12 m bus gets a pod of 2.64 m; the limits take over below about 7.3 m and above about 15.5
    // m.
    const float length = std::clamp(0.22f * design_.length(), 1.6f, 3.4f);
    constexpr float kHeight = 0.28f;
    // The roof slot floats 5 cm above the roof.
    const float middle = kHeight * 0.5f - 0.05f;
    // Reaches from 5 cm below the slot to 23 cm above it.
    BusShell::Shape(*SceneParts::Child(*root, "Pod", {0.0f, middle, 0.0f}),
                    engine::MeshBuilder::RoundedBox({width, kHeight, length}, 0.08f, 3), kPod);
    // Fans are centred on the pod's top face, so half their 3 cm shows. In the tightest case, 1.4
    // wide and 1.6 long, they have radius 0.392 and centres 0.4 from the middle, so they just stay
    // apart; a larger fan factor or a shorter pod would make them overlap.
    for (float side : {-1.0f, 1.0f}) {
        BusShell::Shape(*SceneParts::Child(*root, "Fan",
                                           {0.0f, middle + kHeight * 0.5f, side * length * 0.25f}),
                        engine::MeshBuilder::Cylinder(width * 0.28f, 0.03f, 20), kFan);
    }
    return root;
}
