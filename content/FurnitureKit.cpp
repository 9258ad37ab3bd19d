/*
 * Builds street furniture from boxes, cylinders and balls. The shape functions append parts to a
 * ModelMesh the caller owns, so many pieces can share one model, and Piece then makes a child
 * object and attaches the finished model to it. Lamp takes that whole path itself and adds a
 * light. Each part carries a colour and a slot number, and slots_ supplies the materials when the
 * model is attached. Positions are in the model's own space with y up, yaw is in degrees, and a
 * piece with a front faces +Z at yaw 0.
 */
#include "content/FurnitureKit.h"

#include <cmath>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "content/CityMaterials.h"
#include "content/CityTextures.h"
#include "content/ModelMesh.h"
#include "content/SceneParts.h"
#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"

namespace {

const glm::vec4 kIron{0.2f, 0.24f, 0.24f, 1.0f};
const glm::vec4 kBark{0.36f, 0.27f, 0.2f, 1.0f};
const glm::vec4 kWood{0.62f, 0.45f, 0.3f, 1.0f};
const glm::vec4 kSteel{0.62f, 0.64f, 0.66f, 1.0f};
const glm::vec4 kStone{0.74f, 0.72f, 0.68f, 1.0f};
const glm::vec4 kWater{0.3f, 0.5f, 0.68f, 1.0f};
const glm::vec4 kBronze{0.36f, 0.46f, 0.4f, 1.0f};
const glm::vec4 kHedge{0.2f, 0.4f, 0.18f, 1.0f};
const glm::vec4 kHedgeTop{0.23f, 0.44f, 0.2f, 1.0f};
const glm::vec4 kWhite{0.95f, 0.95f, 0.93f, 1.0f};
const glm::vec4 kRed{0.8f, 0.12f, 0.12f, 1.0f};
const glm::vec4 kBlue{0.12f, 0.32f, 0.72f, 1.0f};
const glm::vec4 kTyre{0.08f, 0.08f, 0.09f, 1.0f};
const glm::vec4 kCarGlass{0.16f, 0.2f, 0.26f, 1.0f};

// LeafColor wraps its number by the length of this table, so adding a row changes what existing
// numbers give: 4 gives the first row now, but would give the new one if there were five.
const glm::vec4 kLeafColors[] = {{0.28f, 0.5f, 0.22f, 1.0f},
                                 {0.36f, 0.56f, 0.24f, 1.0f},
                                 {0.22f, 0.42f, 0.2f, 1.0f},
                                 {0.44f, 0.58f, 0.26f, 1.0f}};
const glm::vec4 kCarColors[] = {{0.75f, 0.12f, 0.1f, 1.0f},  {0.15f, 0.3f, 0.65f, 1.0f},
                                {0.85f, 0.85f, 0.82f, 1.0f}, {0.2f, 0.2f, 0.22f, 1.0f},
                                {0.55f, 0.6f, 0.62f, 1.0f},  {0.2f, 0.45f, 0.3f, 1.0f}};
const glm::vec4 kContainerColors[] = {{0.72f, 0.22f, 0.16f, 1.0f}, {0.16f, 0.36f, 0.62f, 1.0f},
                                      {0.2f, 0.5f, 0.3f, 1.0f},    {0.85f, 0.6f, 0.15f, 1.0f},
                                      {0.55f, 0.55f, 0.58f, 1.0f}, {0.45f, 0.25f, 0.45f, 1.0f}};

// Round pieces share one mesh each: a model copies what it places.
const engine::Mesh& Ball() {
    // Built on the first call and kept for the rest of the run. The radius is 1, so the scale
    // passed to Place is directly the ball's radii.
    static const std::shared_ptr<engine::Mesh> mesh = engine::MeshBuilder::Sphere(1.0f, 8, 6);
    return *mesh;
}
// Picks the nearest of four ready-made cylinders rather than building one with exactly `segments`
// sides: up to 3 gives 3, up to 8 gives 8, up to 12 gives 12, and anything above gives 24. The
// default of 10 therefore draws 12 sides, and a request for 16 draws 24. Radius and height are
// both 1, so a scale of {radius, height, radius} gives real sizes.
const engine::Mesh& Rod(int segments = 10) {
    static const std::shared_ptr<engine::Mesh> three = engine::MeshBuilder::Cylinder(1.0f, 1.0f, 3);
    static const std::shared_ptr<engine::Mesh> thin = engine::MeshBuilder::Cylinder(1.0f, 1.0f, 8);
    static const std::shared_ptr<engine::Mesh> round =
        engine::MeshBuilder::Cylinder(1.0f, 1.0f, 12);
    static const std::shared_ptr<engine::Mesh> fine = engine::MeshBuilder::Cylinder(1.0f, 1.0f, 24);
    if (segments <= 3) {
        return *three;
    }
    return segments <= 8 ? *thin : segments <= 12 ? *round : *fine;
}

// An upright cylinder of `radius` from `foot` up by `height`.
void Column(ModelMesh& m, glm::vec3 foot, float radius, float height, glm::vec4 color,
            int segments = 10) {
    // The cylinder is centred on its origin, so it is raised by half its height to stand on
    // `foot`.
    m.Place(Rod(segments), foot + glm::vec3(0.0f, height / 2.0f, 0.0f), color, FurnitureKit::kPlain,
            glm::vec3(0.0f), {radius, height, radius});
}

// A disc `thickness` deep facing along `yaw`'s +Z.
void Disc(ModelMesh& m, glm::vec3 centre, float radius, float thickness, float yaw, glm::vec4 c,
          int segments = 24) {
    // The 90 degree pitch lays the cylinder's axis along Z before yaw turns it. Scale applies
    // before the rotation, which is why the thickness goes in the y place.
    m.Place(Rod(segments), centre, c, FurnitureKit::kPlain, {90.0f, yaw, 0.0f},
            {radius, thickness, radius});
}

}  // namespace

// The order matters: it has to match the slot numbers, such as kPlain and kLeaves, that the shape
// functions give their parts.
FurnitureKit::FurnitureKit(CityMaterials& materials)
    : slots_{materials.Plain(), materials.Leaves(), materials.LampGlass(), materials.Lawn(),
             materials.Paving()} {}

// Rotates an offset about the vertical axis, leaving y alone. At yaw 90, {0, 0, 1} becomes {1, 0,
// 0} and {1, 0, 0} becomes {0, 0, -1}. It has to agree with the yaw given to the parts themselves,
// or a turned piece would come apart.
glm::vec3 FurnitureKit::Turn(glm::vec3 v, float yaw) {
    const float r = glm::radians(yaw);
    return {v.x * std::cos(r) + v.z * std::sin(r), v.y, -v.x * std::sin(r) + v.z * std::cos(r)};
}

// Negative numbers are folded to positive before wrapping, so -6 gives the same colour as 6, the
// third of the four.
glm::vec4 FurnitureKit::LeafColor(int n) {
    return kLeafColors[static_cast<size_t>(std::abs(n)) % std::size(kLeafColors)];
}

glm::vec4 FurnitureKit::CarColor(int n) {
    return kCarColors[static_cast<size_t>(std::abs(n)) % std::size(kCarColors)];
}

glm::vec4 FurnitureKit::ContainerColor(uint32_t n) {
    return kContainerColors[n % std::size(kContainerColors)];
}

// The yaw goes on the object, so the model should be built facing +Z; a yaw baked into its parts
// as well would be added to this one.
engine::GameObject* FurnitureKit::Piece(engine::GameObject& parent, const char* name,
                                        glm::vec3 position, float yaw,
                                        const ModelMesh& model) const {
    engine::GameObject* object = SceneParts::Child(parent, name, position, {0.0f, yaw, 0.0f});
    model.AttachTo(*object, slots_);
    return object;
}

engine::GameObject* FurnitureKit::Lamp(engine::GameObject& parent, glm::vec3 foot,
                                       float yaw) const {
    ModelMesh model;
    // Modelled at the origin and unturned, because Piece applies both the position and the yaw.
    LampPost(model, glm::vec3(0.0f), 0.0f);
    engine::GameObject* lamp = Piece(parent, "Street Lamp", foot, yaw, model);
    // On a child of its own: a light on the lamp itself would keep its post out of the batch.
    engine::GameObject* glow =
        SceneParts::Child(*lamp, "Street Lamp Light", {0.0f, kLampHeight - 0.4f, kLampReach});
    auto* light = glow->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->range = kLightRange;
    light->intensity = kLightIntensity;
    light->color = kLightColor;
    light->shadows = false;
    // The light starts switched off, so a new lamp casts nothing until its Light component, found
    // on the child, is enabled.
    light->SetEnabled(false);
    return lamp;
}

// Appends a trunk and a crown of two or three overlapping balls. `size` scales the trunk's
// thickness and the crown, but `crownBase` is a height used as given, so a bigger tree does not
// lift its crown by itself. `kind` picks the shape by its remainder by 3, and a negative remainder
// falls to the broad one.
void FurnitureKit::Tree(ModelMesh& m, glm::vec3 foot, float size, int kind, int leaf,
                        float crownBase) {
    const glm::vec4 green = LeafColor(leaf);
    const float s = size;
    // The trunk runs on past the crown's base so that it ends inside the leaves; stopping at
    // crownBase would barely touch the round crown, whose main ball starts exactly there.
    const float trunkTop = crownBase + 0.6f * s;
    Column(m, foot, 0.13f * s, trunkTop, kBark, 8);
    // `at` is measured from the foot, and `shade` scales the colour but not its alpha, so
    // overlapping balls of one green can still be told apart.
    const auto blob = [&](glm::vec3 at, glm::vec3 radii, float shade) {
        m.Place(Ball(), foot + at, green * glm::vec4(shade, shade, shade, 1.0f), kLeaves,
                glm::vec3(0.0f), radii);
    };
    switch (kind % 3) {
        case 0: {  // round
            // At size 1, r is 1.6 and the main ball spans 0 to 2.88 above crownBase. The third
            // ball, centred at 2.16 with radius 0.88, sets the top at 3.04.
            const float r = 1.6f * s;
            blob({0.0f, crownBase + r * 0.9f, 0.0f}, glm::vec3(r, r * 0.9f, r), 1.0f);
            blob({0.55f * r, crownBase + r * 1.2f, 0.25f * r}, glm::vec3(r * 0.62f), 1.08f);
            blob({-0.45f * r, crownBase + r * 1.35f, -0.3f * r}, glm::vec3(r * 0.55f), 0.94f);
            break;
        }
        case 1: {  // tall and narrow
            // The upper ball reaches 5r above crownBase, 5.25 at size 1, while the lower one dips
            // 0.2r below it.
            const float r = 1.05f * s;
            blob({0.0f, crownBase + r * 2.2f, 0.0f}, {r, r * 2.4f, r}, 0.95f);
            blob({0.0f, crownBase + r * 4.0f, 0.0f}, glm::vec3(r * 0.55f, r, r * 0.55f), 1.05f);
            break;
        }
        default: {  // broad and low
            const float r = 2.0f * s;
            blob({0.0f, crownBase + r * 0.55f, 0.0f}, {r, r * 0.6f, r * 0.9f}, 1.0f);
            blob({0.3f * r, crownBase + r * 0.85f, -0.2f * r}, {r * 0.6f, r * 0.45f, r * 0.6f},
                 1.1f);
            break;
        }
    }
}

void FurnitureKit::LampPost(ModelMesh& m, glm::vec3 foot, float yaw) {
    const auto at = [&](glm::vec3 v) { return foot + Turn(v, yaw); };
    Column(m, foot, 0.16f, 0.6f, kIron, 8);
    Column(m, foot, 0.07f, kLampHeight, kIron, 8);
    // Centred at half the reach, so the arm runs from the post's axis to the middle of the lamp
    // head.
    m.Box(at({0.0f, kLampHeight - 0.05f, kLampReach / 2.0f}), {0.07f, 0.07f, kLampReach}, kIron,
          kPlain, {0.0f, yaw, 0.0f});
    m.Box(at({0.0f, kLampHeight - 0.12f, kLampReach}), {0.34f, 0.16f, 0.64f}, kIron, kPlain,
          {0.0f, yaw, 0.0f});
    // The pane's top is 0.195 below kLampHeight and the housing's underside 0.2 below, so it sinks
    // 0.005 into the housing and shows 0.045 beneath. Lamp hangs its light lower still, at 0.4
    // below.
    m.Box(at({0.0f, kLampHeight - 0.22f, kLampReach}), {0.26f, 0.05f, 0.54f}, glm::vec4(1.0f),
          kLampGlass, {0.0f, yaw, 0.0f});
}

void FurnitureKit::Bench(ModelMesh& m, glm::vec3 foot, float yaw) {
    const auto at = [&](glm::vec3 v) { return foot + Turn(v, yaw); };
    const glm::vec3 turn{0.0f, yaw, 0.0f};
    for (float x : {-0.7f, 0.7f}) {
        m.Box(at({x, 0.22f, 0.0f}), {0.06f, 0.44f, 0.42f}, kIron, kPlain, turn);
        m.Box(at({x, 0.6f, -0.2f}), {0.06f, 0.5f, 0.06f}, kIron, kPlain, turn);
    }
    // The slats' undersides are at 0.435 and the legs end at 0.44, so the seat rests on them
    // without a gap.
    for (float z : {-0.14f, 0.0f, 0.14f}) {
        m.Box(at({0.0f, 0.46f, z}), {1.7f, 0.05f, 0.11f}, kWood, kPlain, turn);
    }
    // The back is on the -Z side, so someone sitting looks along +Z. Its boards lean by 12 degrees
    // while the posts behind the seat stay upright.
    for (float y : {0.62f, 0.78f}) {
        m.Box(at({0.0f, y, -0.23f}), {1.7f, 0.1f, 0.04f}, kWood, kPlain, {-12.0f, yaw, 0.0f});
    }
}

void FurnitureKit::Bin(ModelMesh& m, glm::vec3 foot) {
    Column(m, foot, 0.24f, 0.85f, {0.18f, 0.34f, 0.24f, 1.0f});
    Column(m, foot + glm::vec3(0.0f, 0.85f, 0.0f), 0.26f, 0.06f, kIron);
}

void FurnitureKit::Bollard(ModelMesh& m, glm::vec3 foot) {
    Column(m, foot, 0.1f, 0.9f, kIron, 8);
    // Slightly wider than the post, 0.105 against 0.1, so the white band's surface does not
    // coincide with the iron.
    Column(m, foot + glm::vec3(0.0f, 0.68f, 0.0f), 0.105f, 0.08f, kWhite, 8);
}

void FurnitureKit::SignPost(ModelMesh& m, glm::vec3 foot, float yaw, Sign sign) {
    constexpr float kHeight = 2.6f;
    Column(m, foot, 0.04f, kHeight, kSteel, 8);
    // The face sits just in front of the post.
    const glm::vec3 face = foot + glm::vec3(0.0f, kHeight - 0.3f, 0.0f) + Turn({0, 0, 0.06f}, yaw);
    // Markings are pushed 0.02 forward of the face. Both are 0.03 thick, so a marking stands 0.02
    // proud instead of sharing the face's surface and flickering.
    const glm::vec3 front = Turn({0.0f, 0.0f, 0.02f}, yaw);
    switch (sign) {
        case Sign::GiveWay:
            // Point down: a three-sided "cylinder" laid on its side.
            Disc(m, face, 0.46f, 0.03f, yaw, kRed, 3);
            Disc(m, face + front, 0.3f, 0.03f, yaw, kWhite, 3);
            break;
        case Sign::Parking:
            m.Box(face, {0.6f, 0.6f, 0.03f}, kBlue, kPlain, {0.0f, yaw, 0.0f});
            // Four bars draw a P, read from the front with +X to the right: the stem, the top bar,
            // the middle bar and the short right side that joins those two. The stem and the top
            // bar both end 0.21 above the centre.
            m.Box(face + front + Turn({-0.1f, 0.0f, 0.0f}, yaw), {0.08f, 0.42f, 0.03f}, kWhite,
                  kPlain, {0.0f, yaw, 0.0f});
            m.Box(face + front + Turn({0.0f, 0.17f, 0.0f}, yaw), {0.26f, 0.08f, 0.03f}, kWhite,
                  kPlain, {0.0f, yaw, 0.0f});
            m.Box(face + front + Turn({0.0f, 0.0f, 0.0f}, yaw), {0.26f, 0.08f, 0.03f}, kWhite,
                  kPlain, {0.0f, yaw, 0.0f});
            m.Box(face + front + Turn({0.12f, 0.085f, 0.0f}, yaw), {0.08f, 0.2f, 0.03f}, kWhite,
                  kPlain, {0.0f, yaw, 0.0f});
            break;
        case Sign::OneWay:
            Disc(m, face, 0.32f, 0.03f, yaw, kBlue);
            m.Box(face + front + Turn({-0.05f, 0.0f, 0.0f}, yaw), {0.3f, 0.07f, 0.03f}, kWhite,
                  kPlain, {0.0f, yaw, 0.0f});
            // The arrow's head: a triangle turned to point along the street.
            m.Add(Rod(3),
                  glm::translate(glm::mat4(1.0f), face + front + Turn({0.12f, 0.0f, 0.0f}, yaw)) *
                      glm::mat4_cast(engine::Rotation::Euler(0.0f, yaw, 0.0f) *
                                     engine::Rotation::Euler(90.0f, 0.0f, 0.0f) *
                                     engine::Rotation::Euler(0.0f, 90.0f, 0.0f)) *
                      glm::scale(glm::mat4(1.0f), {0.14f, 0.03f, 0.14f}),
                  kWhite, kPlain);
            break;
        case Sign::NoEntry:
            Disc(m, face, 0.32f, 0.03f, yaw, kRed);
            m.Box(face + front, {0.4f, 0.09f, 0.03f}, kWhite, kPlain, {0.0f, yaw, 0.0f});
            break;
    }
}

void FurnitureKit::Hedge(ModelMesh& m, glm::vec3 foot, glm::vec3 size) {
    m.Box(foot + glm::vec3(0.0f, size.y * 0.42f, 0.0f), size * glm::vec3(1.0f, 0.84f, 1.0f),
          kHedge);
    // A narrower top, trimmed round.
    m.Box(foot + glm::vec3(0.0f, size.y * 0.92f, 0.0f),
          glm::vec3(size.x - 0.2f, size.y * 0.16f, size.z - 0.2f), kHedgeTop);
}

void FurnitureKit::Car(ModelMesh& m, glm::vec3 foot, float yaw, int color) {
    const auto at = [&](glm::vec3 v) { return foot + Turn(v, yaw); };
    const glm::vec3 turn{0.0f, yaw, 0.0f};
    const glm::vec4 body = CarColor(color);
    m.Add(*engine::MeshBuilder::RoundedBox({1.8f, 0.7f, 4.2f}, 0.15f, 1),
          ModelMesh::Pose(at({0.0f, 0.65f, 0.0f}), turn), body, kPlain);
    // The glass cabin starts at 0.95, sunk 0.05 into a body that ends at 1.0. It sits back towards
    // -Z, which leaves the longer bonnet at the +Z end.
    m.Add(*engine::MeshBuilder::RoundedBox({1.6f, 0.6f, 2.2f}, 0.12f, 1),
          ModelMesh::Pose(at({0.0f, 1.25f, -0.25f}), turn), kCarGlass, kPlain);
    for (float x : {-0.82f, 0.82f}) {
        for (float z : {-1.35f, 1.35f}) {
            // The roll of 90 degrees turns the cylinder's axis sideways into an axle. The centre
            // height equals the wheel's radius, 0.34, so the tyres just touch the ground.
            m.Place(Rod(), at({x, 0.34f, z}), kTyre, kPlain, {0.0f, yaw, 90.0f},
                    {0.34f, 0.24f, 0.34f});
        }
    }
}

// Stacks a basin, a stem, an upper bowl and a spout with a ball on top. `radius` must be more than
// 0.3, or the basin's water has no width. With a radius of 2 the basin's water is 1.7 across its
// radius, the upper bowl 0.7 and its water 0.6; the heights stay fixed.
void FurnitureKit::Fountain(ModelMesh& m, glm::vec3 foot, float radius) {
    Column(m, foot, radius, 0.55f, kStone, 24);
    // The basin is a solid drum, so the water is a thin disc laid on top of it, and the 0.3 left
    // uncovered reads as the rim.
    Column(m, foot + glm::vec3(0.0f, 0.55f, 0.0f), radius - 0.3f, 0.02f, kWater, 24);
    Column(m, foot, 0.35f, 1.7f, kStone, 12);
    Column(m, foot + glm::vec3(0.0f, 1.5f, 0.0f), radius * 0.35f, 0.22f, kStone, 16);
    Column(m, foot + glm::vec3(0.0f, 1.72f, 0.0f), radius * 0.35f - 0.1f, 0.02f, kWater, 16);
    Column(m, foot + glm::vec3(0.0f, 1.7f, 0.0f), 0.12f, 0.8f, kStone, 8);
    m.Place(Ball(), foot + glm::vec3(0.0f, 2.55f, 0.0f), kStone, kPlain, glm::vec3(0.0f),
            glm::vec3(0.2f));
}

void FurnitureKit::Statue(ModelMesh& m, glm::vec3 foot, float yaw) {
    const auto at = [&](glm::vec3 v) { return foot + Turn(v, yaw); };
    const glm::vec3 turn{0.0f, yaw, 0.0f};
    // The three plinth boxes stack without gaps, at 0 to 0.4, 0.4 to 2.0 and 2.0 to 2.1.
    m.Box(at({0.0f, 0.2f, 0.0f}), {2.2f, 0.4f, 2.2f}, kStone, kPlain, turn);
    m.Box(at({0.0f, 1.2f, 0.0f}), {1.5f, 1.6f, 1.5f}, kStone, kPlain, turn);
    m.Box(at({0.0f, 2.05f, 0.0f}), {1.7f, 0.1f, 1.7f}, kStone, kPlain, turn);
    // A figure with one arm raised, looking out along +Z.
    m.Add(*engine::MeshBuilder::Capsule(0.32f, 1.6f, 10, 4),
          ModelMesh::Pose(at({0.0f, 2.9f, 0.0f})), kBronze, kPlain);
    m.Place(Ball(), at({0.0f, 3.9f, 0.0f}), kBronze, kPlain, glm::vec3(0.0f), glm::vec3(0.22f));
    m.Box(at({0.32f, 3.75f, 0.1f}), {0.14f, 0.9f, 0.14f}, kBronze, kPlain, {-20.0f, yaw, -25.0f});
    m.Box(at({-0.34f, 2.95f, 0.0f}), {0.13f, 0.8f, 0.13f}, kBronze, kPlain, {0.0f, yaw, 8.0f});
}

// Lays a flat slab 0.02 thick whose middle is at `lift` above the foot, so its top is 0.01 higher
// than that. Overlapping patches need different lifts to keep their surfaces apart. A slot other
// than kLawn gets the paving's tile size.
void FurnitureKit::Patch(ModelMesh& m, glm::vec3 foot, glm::vec2 size, glm::vec4 color, int slot,
                         float lift) {
    const glm::vec2 tile = slot == kLawn ? CityTextures::kGrassTile : CityTextures::kPavementTile;
    m.Add(*engine::MeshBuilder::TiledBox({size.x, 0.02f, size.y}, tile),
          ModelMesh::Pose(foot + glm::vec3(0.0f, lift, 0.0f)), color, slot);
}
