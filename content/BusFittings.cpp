/*
 * Builds the outside fittings from the design's measures, in the bus's own frame, so a design with
 * other dimensions moves them along. The plain parts gather in one PartMesh with their colours in
 * the vertices, and Show() makes that a single child renderer. Lamps are gathered by kind instead,
 * because each kind needs its own glowing material. Headlamp() gives the one position that the
 * dark surrounds, the lenses and the spot lights share. Most depths are a few millimetres or
 * centimetres off the body's faces, so that parts stand proud and do not share a plane with the
 * shell.
 */
#include "content/BusFittings.h"

#include <algorithm>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "content/PartMesh.h"
#include "content/SceneParts.h"
#include "engine/object/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace {

const glm::vec4 kBumper{0.16f, 0.16f, 0.17f, 1.0f};
const glm::vec4 kDark{0.07f, 0.07f, 0.08f, 1.0f};
const glm::vec4 kChrome{0.72f, 0.74f, 0.78f, 1.0f};
const glm::vec4 kHatch{0.68f, 0.7f, 0.72f, 1.0f};
const glm::vec4 kMirrorGlass{0.45f, 0.52f, 0.6f, 1.0f};
const glm::vec4 kReversing{0.92f, 0.92f, 0.9f, 1.0f};
// For the lamps, the plain name is the material's own colour and the Glow one goes to its emission
// through Make().
const glm::vec4 kHeadlamp{0.95f, 0.94f, 0.88f, 1.0f};
const glm::vec4 kHeadlampGlow{1.0f, 0.93f, 0.78f, 1.0f};
const glm::vec4 kTailLamp{0.62f, 0.05f, 0.04f, 1.0f};
const glm::vec4 kTailLampGlow{1.0f, 0.1f, 0.05f, 1.0f};
const glm::vec4 kIndicator{0.95f, 0.55f, 0.1f, 1.0f};
// The indicators' lenses only glimmer: they are not flashing.
const glm::vec4 kIndicatorGlow{0.5f, 0.27f, 0.04f, 1.0f};

glm::mat4 At(glm::vec3 position) {
    return glm::translate(glm::mat4(1.0f), position);
}

// A glow left at zero sets no emission at all, which is how the plain fittings' material is made.
std::shared_ptr<engine::Material> Make(const char* name, glm::vec4 color,
                                       glm::vec4 glow = glm::vec4(0.0f)) {
    auto material = std::make_shared<engine::Material>(name, color);
    material->snowFree = true;
    if (glow != glm::vec4(0.0f)) {
        material->SetColor(engine::Material::kEmissionColor, glow);
    }
    return material;
}

// An empty mesh adds no child. The child sits at the bus's origin because the vertices are already
// in the bus's frame.
void Show(engine::GameObject& bus, const char* name, PartMesh& parts,
          std::shared_ptr<engine::Material> material) {
    if (parts.empty()) {
        return;
    }
    auto* renderer =
        SceneParts::Child(bus, name, glm::vec3(0.0f))->AddComponent<engine::MeshRenderer>();
    renderer->mesh = parts.Take();
    renderer->materials = {std::move(material)};
}

}  // namespace

void BusFittings::Build(engine::GameObject& bus, PartMesh& details) const {
    Bumpers(details);
    Front(details);
    Rear(details);
    Mirrors(details);
    Roof(details);
    // Takes the mesh, so every plain part has to be added before this call. The material is white
    // to let the vertex colours through unchanged.
    Show(bus, "Fittings", details, Make("Fittings", glm::vec4(1.0f)));
    Lamps(bus);
    Headlights(bus);
}

// With the default measures and the nose at 6 this is (0.93, 0.81, 6.02).
glm::vec3 BusFittings::Headlamp() const {
    return {design_.halfWidth - 0.32f, design_.bodyBottom + 0.16f, design_.nose + 0.02f};
}

// Below the plates, a little wider than the body, so a knock at a stop lands on them.
void BusFittings::Bumpers(PartMesh& details) const {
    const BusDesign& s = design_;
    // The box is 0.2 deep around a point 3 cm past the body's end, so it reaches 13 cm out and 7
    // cm in. With the skirt at 0.2 it spans heights 0.06 to 0.44.
    for (float end : {s.nose + 0.03f, s.tail - 0.03f}) {
        details.Add(
            *engine::MeshBuilder::RoundedBox({2.0f * s.halfWidth + 0.06f, 0.28f, 0.2f}, 0.06f, 3),
            At({0.0f, s.skirtBottom + 0.1f, end}), kBumper);
    }
}

// The grille and the lamps' dark surrounds under the windscreen, and two wipers parked along its
// lower edge.
void BusFittings::Front(PartMesh& details) const {
    const BusDesign& s = design_;
    const float face = s.nose;
    // Leaves room for the lamp surrounds: at a half width of 1.25 the grille ends at 0.69, and a
    // surround, 0.46 wide around 0.93, begins at 0.70. Widening either closes that 1 cm gap.
    const float grille = s.halfWidth - 0.56f;
    const float low = s.bodyBottom + 0.03f;
    // The second bound keeps the grille 8 cm below the glass on a bus with a low windscreen. By
    // default the first one wins, 0.95 against 1.02.
    const float high = std::min(s.bodyBottom + 0.3f, s.windscreenBottom - 0.08f);
    details.Box({-grille, low, face - 0.01f}, {grille, high, face + 0.012f}, kDark);
    // From 0.68 to 0.95 this gives four slats, at 0.73, 0.79, 0.85 and 0.91; the upper limit keeps
    // the last one off the grille's edge.
    for (float y = low + 0.05f; y < high - 0.02f; y += 0.06f) {
        details.Box({-grille + 0.02f, y - 0.008f, face + 0.012f},
                    {grille - 0.02f, y + 0.008f, face + 0.02f}, kChrome);
    }
    const glm::vec3 lamp = Headlamp();
    for (float side : {-1.0f, 1.0f}) {
        // A margin of 5 cm at the sides and 3.5 cm above and below the lens that Lamps() puts in
        // the same place.
        details.Add(*engine::MeshBuilder::RoundedBox({0.46f, 0.22f, 0.03f}, 0.05f, 2),
                    At({side * lamp.x, lamp.y, face + 0.005f}), kDark);
    }
    // Parked flat along the glass's lower edge, down where the dashboard hides them from the cab.
    const float rest = s.windscreenBottom - 0.02f;
    const float reach = s.windscreenHalfWidth * 0.72f;
    // Both wipers point to +X. As shares of the half width they cover -0.55 to 0.17 and 0.2 to
    // 0.92, so they neither meet nor pass the glass's edge, whatever its width.
    for (float pivot : {-s.windscreenHalfWidth * 0.55f, s.windscreenHalfWidth * 0.2f}) {
        details.Bar({pivot, rest, face + 0.015f}, {pivot + reach, rest + 0.012f, face + 0.015f},
                    0.018f, kDark);
    }
}

// The engine's grille under the rear window and the reversing lamps.
void BusFittings::Rear(PartMesh& details) const {
    const BusDesign& s = design_;
    const float face = s.tail;
    // At most 0.75, and at least 10 cm inside the rear window's edge on a narrower bus.
    const float half = std::min(0.75f, s.rearWindowHalfWidth - 0.1f);
    const float low = s.bodyBottom + 0.35f;
    const float high = s.rearWindowBottom - 0.25f;
    // At the back, outward is -Z, so the parts stand proud by subtracting from the face.
    details.Box({-half, low, face - 0.012f}, {half, high, face + 0.002f}, kDark);
    for (float y = low + 0.05f; y < high - 0.02f; y += 0.08f) {
        details.Box({-half + 0.03f, y - 0.015f, face - 0.02f},
                    {half - 0.03f, y + 0.015f, face - 0.012f}, kBumper);
    }
    for (float side : {-1.0f, 1.0f}) {
        // The same column as the tail lamps and rear indicators in Lamps(). Above the body's
        // bottom edge the three take 0.02 to 0.1, 0.12 to 0.62 and 0.66 to 0.86, so a change to
        // one height must respect the others.
        const float x = side * (s.halfWidth - 0.13f);
        details.Box({x - 0.09f, s.bodyBottom + 0.02f, face - 0.02f},
                    {x + 0.09f, s.bodyBottom + 0.1f, face + 0.005f}, kReversing);
    }
}

// Rear-view mirrors hanging from arms at the front corners, out where the driver sees them and
// clear of the door when it slides open.
void BusFittings::Mirrors(PartMesh& details) const {
    const BusDesign& s = design_;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 base{side * (s.halfWidth - 0.02f), s.header - 0.12f, s.nose - 0.1f};
        const glm::vec3 elbow{side * (s.halfWidth + 0.3f), s.header - 0.02f, s.nose + 0.3f};
        const glm::vec3 head{elbow.x, s.header - 0.32f, elbow.z};
        details.Bar(base, elbow, 0.035f, kDark);
        // Ends 20 cm above the mirror's middle, 1 cm inside its 42 cm high housing, so no gap
        // shows.
        details.Bar(elbow, head + glm::vec3(0.0f, 0.2f, 0.0f), 0.03f, kDark);
        details.Add(*engine::MeshBuilder::RoundedBox({0.17f, 0.42f, 0.07f}, 0.03f, 2), At(head),
                    kDark);
        // The housing's back face is at -0.035, so the glass stands 5 mm out of it, facing the
        // rear.
        details.Box(head + glm::vec3(-0.07f, -0.18f, -0.04f),
                    head + glm::vec3(0.07f, 0.18f, -0.034f), kMirrorGlass);
    }
}

// Two escape hatches, clear of the roof slot's air-conditioning pod.
void BusFittings::Roof(PartMesh& details) const {
    const BusDesign& s = design_;
    const float width = std::min(0.62f, s.halfWidth);
    for (float end : {-1.0f, 1.0f}) {
        // A fifth of the length either side of the body's middle: 2.4 m on a 12 m bus. The hatches
        // are sunk 2 cm into the roof and show 4 cm.
        const float z = (s.nose + s.tail) * 0.5f + end * s.length() * 0.2f;
        details.Add(*engine::MeshBuilder::RoundedBox({width, 0.06f, 0.72f}, 0.02f, 2),
                    At({0.0f, s.roofTop + 0.01f, z}), kHatch);
    }
}

// Headlamps, tail lamps (with a high brake lamp over the rear window) and the amber lenses:
// front and rear indicators and markers along the skirt.
void BusFittings::Lamps(engine::GameObject& bus) const {
    const BusDesign& s = design_;
    // White vertices, since the colour of a lamp comes from its material.
    const glm::vec4 plain(1.0f);
    PartMesh head;
    PartMesh tail;
    PartMesh amber;
    const glm::vec3 lamp = Headlamp();
    for (float side : {-1.0f, 1.0f}) {
        head.Add(*engine::MeshBuilder::RoundedBox({0.36f, 0.15f, 0.05f}, 0.035f, 2),
                 At({side * lamp.x, lamp.y, lamp.z}), plain);
        amber.Box({side * (s.halfWidth - 0.1f) - 0.05f, lamp.y - 0.06f, s.nose - 0.01f},
                  {side * (s.halfWidth - 0.1f) + 0.05f, lamp.y + 0.06f, s.nose + 0.03f}, plain);

        const float x = side * (s.halfWidth - 0.13f);
        tail.Box({x - 0.09f, s.bodyBottom + 0.12f, s.tail - 0.025f},
                 {x + 0.09f, s.bodyBottom + 0.62f, s.tail + 0.005f}, plain);
        amber.Box({x - 0.09f, s.bodyBottom + 0.66f, s.tail - 0.025f},
                  {x + 0.09f, s.bodyBottom + 0.86f, s.tail + 0.005f}, plain);

        // Markers sit halfway up the skirt and 1 cm proud of it. On a 12 m bus centred on its
        // origin they are at -3.6, 0 and 3.6, the last one clear of a doorway that starts at 4.0;
        // another door or length needs that checked again.
        const float y = (s.skirtBottom + s.bodyBottom) * 0.5f;
        for (float along : {-0.3f, 0.0f, 0.3f}) {
            const float z = (s.nose + s.tail) * 0.5f + along * s.length();
            amber.Box({side * (s.halfWidth + 0.012f) - 0.008f, y - 0.025f, z - 0.04f},
                      {side * (s.halfWidth + 0.012f) + 0.008f, y + 0.025f, z + 0.04f}, plain);
        }
    }
    // Lies in the strip between the window tops and the roof's top, 5 to 11 cm above the glass.
    tail.Box({-0.4f, s.header + 0.05f, s.tail - 0.02f}, {0.4f, s.header + 0.11f, s.tail + 0.01f},
             plain);
    Show(bus, "Headlamps", head, Make("Headlamps", kHeadlamp, kHeadlampGlow));
    Show(bus, "Tail Lamps", tail, Make("Tail Lamps", kTailLamp, kTailLampGlow));
    Show(bus, "Indicators", amber, Make("Indicators", kIndicator, kIndicatorGlow));
}

void BusFittings::Headlights(engine::GameObject& bus) const {
    const glm::vec3 lamp = Headlamp();
    for (float side : {-1.0f, 1.0f}) {
        // The light starts 2.5 cm ahead of the lens's front face, and its pitch tips the beam
        // towards the road. Both children carry the same name, so a search by name has two to
        // find.
        engine::GameObject* object =
            SceneParts::Child(bus, kHeadlightName, {side * lamp.x, lamp.y, lamp.z + 0.05f},
                              {kHeadlightDip, 0.0f, 0.0f});
        auto* light = object->AddComponent<engine::Light>();
        light->type = engine::LightType::Spot;
        light->range = kHeadlightRange;
        light->spotAngle = kHeadlightAngle;
        light->color = kHeadlightColor;
        light->intensity = kHeadlightIntensity;
        light->shadows = false;
        light->SetEnabled(false);
    }
}
