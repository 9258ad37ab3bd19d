#include "content/CarModel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/Palette.h"
#include "content/PartMesh.h"
#include "content/SceneParts.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "traffic/WheelSpinner.h"

namespace {

using Look = CarModel::Look;
using Materials = CarModel::Materials;

const glm::vec4 kGlass{0.1f, 0.14f, 0.18f, 0.55f};
const glm::vec4 kTyre{0.08f, 0.08f, 0.08f, 1.0f};
const glm::vec4 kRim{0.72f, 0.74f, 0.77f, 1.0f};
const glm::vec4 kHubCap{0.22f, 0.23f, 0.25f, 1.0f};
const glm::vec4 kHeadlight = Palette::kHeadlight;
const glm::vec4 kHeadlightGlow{1.0f, 0.93f, 0.78f, 1.0f};
const glm::vec4 kTaillight{0.62f, 0.05f, 0.04f, 1.0f};
const glm::vec4 kTaillightGlow{1.0f, 0.1f, 0.05f, 1.0f};
const glm::vec4 kIndicator{0.95f, 0.55f, 0.1f, 1.0f};
const glm::vec4 kBumper{0.15f, 0.15f, 0.16f, 1.0f};
const glm::vec4 kDark{0.05f, 0.05f, 0.06f, 1.0f};
const glm::vec4 kGrille{0.09f, 0.09f, 0.1f, 1.0f};
const glm::vec4 kPlate{0.92f, 0.92f, 0.88f, 1.0f};
const glm::vec4 kMirror{0.45f, 0.52f, 0.6f, 1.0f};
const glm::vec4 kSeat{0.2f, 0.2f, 0.22f, 1.0f};
const glm::vec4 kDashboard{0.12f, 0.12f, 0.13f, 1.0f};
const glm::vec4 kVanWindow{0.1f, 0.13f, 0.17f, 1.0f};
const glm::vec4 kHair{0.18f, 0.12f, 0.08f, 1.0f};

engine::MeshRenderer* Show(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                           const std::shared_ptr<engine::Material>& material) {
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->materials = {material};
    return renderer;
}

void ShowChild(engine::GameObject& car, const char* name, std::shared_ptr<engine::Mesh> mesh,
               const std::shared_ptr<engine::Material>& material) {
    Show(*SceneParts::Child(car, name, glm::vec3(0.0f)), std::move(mesh), material);
}

glm::mat4 At(glm::vec3 position) {
    return glm::translate(glm::mat4(1.0f), position);
}

// The glass house: its outline at the window line (low) and under the roof (high); the sides lean
// in, the windscreen and rear window lean back.
struct Cabin {
    float lowY, highY, lowX, highX, lowRear, lowFront, highRear, highFront;

    static Cabin Of(const Look& look) {
        const float half = look.width / 2.0f;
        return {look.bodyTop - 0.01f, look.roofTop - 0.05f, half - 0.05f,
                // A van's sides stand nearly upright; a car's lean in over the doors.
                half - (look.van ? 0.09f : 0.17f), look.cabinRear, look.cabinFront,
                look.cabinRear + look.rearRake, look.cabinFront - look.frontRake};
    }

    // The solid between `lowRear`..`lowFront` at the window line and `highRear`..`highFront`
    // under the roof, its sides `grow` further out.
    PartMesh::Corners Between(float rear, float front, float topRear, float topFront,
                              float grow = 0.0f) const {
        const float lx = lowX + grow;
        const float hx = highX + grow;
        return {glm::vec3(-lx, lowY, rear),     glm::vec3(lx, lowY, rear),
                glm::vec3(lx, lowY, front),     glm::vec3(-lx, lowY, front),
                glm::vec3(-hx, highY, topRear), glm::vec3(hx, highY, topRear),
                glm::vec3(hx, highY, topFront), glm::vec3(-hx, highY, topFront)};
    }
    // A panel lying on a side (-1 left, 1 right) of the glass, a little proud of it: from `rear`
    // to `front` along the window line, from `topRear` to `topFront` under the roof.
    PartMesh::Corners Panel(float side, float rear, float front, float topRear,
                            float topFront) const {
        const float out = 0.012f;
        const float in = 0.03f;
        auto at = [&](float x, float y, float z, float offset) {
            return glm::vec3(side * (x + offset), y, z);
        };
        return {at(lowX, lowY, rear, -in),       at(lowX, lowY, rear, out),
                at(lowX, lowY, front, out),      at(lowX, lowY, front, -in),
                at(highX, highY, topRear, -in),  at(highX, highY, topRear, out),
                at(highX, highY, topFront, out), at(highX, highY, topFront, -in)};
    }
    // Where the load space of a van begins, behind the cab.
    static float CabBack(const Look& look) { return look.cabinFront - 1.2f; }
};

// The painted shell: the rounded lower body, the roof and the posts between the panes.
void Shell(PartMesh& parts, const Look& look, const Cabin& c) {
    parts.Add(*engine::MeshBuilder::RoundedBox(
                  {look.width, look.bodyTop - look.bodyBottom, look.length}, 0.1f, 3),
              At({0.0f, (look.bodyTop + look.bodyBottom) * 0.5f, 0.0f}), look.paint);

    // The roof: a slab a little proud of the glass all round.
    PartMesh::Corners roof =
        c.Between(c.highRear - 0.03f, c.highFront + 0.03f, c.highRear + 0.02f, c.highFront - 0.05f);
    for (int k = 0; k < 4; ++k) {
        roof[k].y = c.highY - 0.01f;
        roof[k].x = std::copysign(c.highX + 0.02f, roof[k].x);
        roof[k + 4].y = look.roofTop;
        roof[k + 4].x = std::copysign(c.highX - 0.03f, roof[k + 4].x);
    }
    parts.Block(roof, look.paint);

    // The posts: beside the windscreen, between the doors and (wide) beside the rear window.
    const float middlePost =
        look.van ? Cabin::CabBack(look) + 0.04f : (look.cabinRear + look.cabinFront) * 0.5f + 0.1f;
    for (float side : {-1.0f, 1.0f}) {
        parts.Block(c.Panel(side, c.lowFront - 0.1f, c.lowFront + 0.01f, c.highFront - 0.07f,
                            c.highFront + 0.01f),
                    look.paint);
        parts.Block(c.Panel(side, middlePost - 0.05f, middlePost + 0.05f, middlePost - 0.04f,
                            middlePost + 0.04f),
                    look.paint);
        if (!look.van) {
            parts.Block(c.Panel(side, c.lowRear - 0.01f, c.lowRear + 0.3f, c.highRear - 0.01f,
                                c.highRear + 0.22f),
                        look.paint);
        }
    }
    if (look.van) {
        // The load space: solid walls from the cab's back to the rear doors, two small windows
        // in the doors and the line between them.
        const float cab = Cabin::CabBack(look);
        parts.Block(c.Between(look.cabinRear, cab, look.cabinRear, cab, 0.04f), look.paint);
        for (float x : {-0.42f, 0.42f}) {
            parts.Box({x - 0.3f, look.roofTop - 0.55f, look.cabinRear - 0.01f},
                      {x + 0.3f, look.roofTop - 0.2f, look.cabinRear + 0.01f}, kVanWindow);
        }
        parts.Box({-0.008f, look.bodyBottom + 0.08f, -look.length / 2.0f - 0.004f},
                  {0.008f, look.roofTop - 0.08f, look.cabinRear + 0.01f}, kDark);
    }
}

// Door shut lines, handles, the dark sill, the mirrors and the wheel arches' dark lips.
void Sides(PartMesh& parts, const Look& look) {
    const float half = look.width / 2.0f;
    const float nose = look.length / 2.0f;
    const float top = look.bodyTop - 0.03f;
    const float bottom = look.bodyBottom + 0.06f;
    std::vector<float> lines{look.cabinFront - 0.05f};
    if (look.van) {
        lines.push_back(Cabin::CabBack(look) + 0.05f);
        lines.push_back(Cabin::CabBack(look) - 1.1f);
    } else {
        const float middle = (look.cabinRear + look.cabinFront) * 0.5f + 0.1f;
        lines.push_back(middle);
        if (look.cabinRear > -nose + 0.5f) {
            lines.push_back(look.cabinRear + 0.12f);  // a saloon's rear doors end before the boot
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (half + 0.002f);
        for (float z : lines) {
            parts.Box({x - 0.004f, bottom, z - 0.006f}, {x + 0.004f, top, z + 0.006f}, kDark);
        }
        for (size_t k = 0; k + 1 < lines.size(); ++k) {
            const float handle = lines[k] - 0.25f;
            parts.Box({x - 0.015f, top - 0.12f, handle - 0.09f}, {x + 0.015f, top - 0.09f, handle},
                      kBumper);
        }
        // A dark sill along the bottom of the doors.
        parts.Box({x - 0.01f, look.bodyBottom + 0.02f, -nose + 0.35f},
                  {x + 0.01f, look.bodyBottom + 0.1f, nose - 0.35f}, kBumper);

        // A mirror on a short stalk at the foot of each windscreen post, glass to the rear.
        const glm::vec3 mirror{side * (half + 0.1f), look.bodyTop + 0.08f, look.cabinFront - 0.14f};
        parts.Box({side * (half - 0.04f), look.bodyTop - 0.01f, mirror.z - 0.03f},
                  {side * (half + 0.03f), look.bodyTop + 0.05f, mirror.z + 0.03f}, kBumper);
        parts.Add(*engine::MeshBuilder::RoundedBox({0.16f, 0.1f, 0.08f}, 0.025f, 2), At(mirror),
                  look.paint);
        parts.Box(mirror + glm::vec3(-0.065f, -0.038f, -0.043f),
                  mirror + glm::vec3(0.065f, 0.038f, -0.038f), kMirror);

        // The lip of each wheel arch: a dark band round the upper half of the tyre.
        for (float axle : {look.axle, -look.axle}) {
            const int steps = 9;
            const float inner = look.wheelRadius + 0.01f;
            const float outer = look.wheelRadius + 0.07f;
            for (int k = 0; k < steps; ++k) {
                const float a0 = glm::radians(-10.0f + 200.0f * k / steps);
                const float a1 = glm::radians(-10.0f + 200.0f * (k + 1) / steps);
                auto point = [&](float radius, float angle, float dx) {
                    return glm::vec3(x + dx, look.wheelRadius + radius * std::sin(angle),
                                     axle + radius * std::cos(angle));
                };
                const float dx = side * 0.006f;
                parts.Block({point(inner, a0, -dx), point(inner, a0, dx), point(outer, a0, dx),
                             point(outer, a0, -dx), point(inner, a1, -dx), point(inner, a1, dx),
                             point(outer, a1, dx), point(outer, a1, -dx)},
                            kDark);
            }
        }
    }
}

// Bumpers, grille, plates, the small lamps that do not glow and the exhaust.
void Ends(PartMesh& parts, const Look& look) {
    const float half = look.width / 2.0f;
    const float nose = look.length / 2.0f;
    const float lamp = look.bodyTop - 0.13f;
    for (float end : {-1.0f, 1.0f}) {
        parts.Add(*engine::MeshBuilder::RoundedBox({look.width + 0.04f, 0.18f, 0.16f}, 0.05f, 2),
                  At({0.0f, look.bodyBottom + 0.09f, end * nose}), kBumper);
        const float face = end * (nose + 0.082f);
        parts.Box({-0.26f, look.bodyBottom + 0.05f, face - 0.006f},
                  {0.26f, look.bodyBottom + 0.16f, face + 0.006f}, kPlate);
        // Indicators: beside the headlamps, under the tail lamps.
        const float y = end > 0.0f ? lamp - 0.01f : lamp - 0.12f;
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (half - 0.12f);
            parts.Box({x - 0.06f, y - 0.035f, end * nose - 0.03f},
                      {x + 0.06f, y + 0.035f, end * nose + end * 0.015f}, kIndicator);
        }
    }
    // The grille between the headlamps.
    const float grilleHalf = half - 0.52f;
    parts.Box({-grilleHalf, lamp - 0.1f, nose - 0.03f}, {grilleHalf, lamp + 0.06f, nose + 0.012f},
              kGrille);
    for (int k = 0; k < 3; ++k) {
        const float y = lamp - 0.07f + 0.05f * k;
        parts.Box({-grilleHalf, y - 0.006f, nose + 0.012f}, {grilleHalf, y + 0.006f, nose + 0.02f},
                  kBumper);
    }
    parts.Add(*engine::MeshBuilder::Cylinder(0.035f, 0.2f, 8),
              glm::rotate(At({half * 0.5f, look.bodyBottom + 0.02f, -nose - 0.02f}),
                          glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)),
              kDark);
}

// Seats, dashboard, wheel and a driver, seen through the glass.
void Interior(PartMesh& parts, const Look& look, const Cabin& c) {
    const float half = look.width / 2.0f;
    const float frontBack = c.highFront - 0.45f;
    const float belt = look.bodyTop;
    const float room = look.roofTop - belt;
    const float seatTop = belt + std::min(0.42f, room - 0.12f);
    std::vector<float> rows{frontBack};
    if (!look.van) {
        rows.push_back(std::max(look.cabinRear + 0.25f, frontBack - 0.9f));
    }
    for (float back : rows) {
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * half * 0.45f;
            parts.Box({x - 0.24f, belt - 0.3f, back - 0.05f},
                      {x + 0.24f, seatTop - 0.12f, back + 0.05f}, kSeat);
            parts.Box({x - 0.13f, seatTop - 0.12f, back - 0.04f},
                      {x + 0.13f, seatTop, back + 0.04f}, kSeat);
        }
    }
    if (look.van) {
        // A bulkhead behind the seats closes off the load space.
        parts.Box({-half + 0.08f, belt - 0.3f, frontBack - 0.12f},
                  {half - 0.08f, look.roofTop - 0.06f, frontBack - 0.08f}, kDashboard);
    }
    parts.Box({-half + 0.08f, belt - 0.12f, c.highFront - 0.05f},
              {half - 0.08f, belt + 0.07f, look.cabinFront - 0.15f}, kDashboard);
    const float driverX = -half * 0.45f;
    parts.Add(*engine::MeshBuilder::Cylinder(0.17f, 0.03f, 14),
              glm::rotate(At({driverX, belt + 0.12f, frontBack + 0.45f}), glm::radians(60.0f),
                          glm::vec3(1.0f, 0.0f, 0.0f)),
              kDark);
    // The driver: shoulders and a head, with hair.
    const float head = std::min(belt + 0.33f, look.roofTop - 0.16f);
    parts.Add(*engine::MeshBuilder::RoundedBox({0.38f, 0.34f, 0.2f}, 0.07f, 2),
              At({driverX, head - 0.3f, frontBack + 0.16f}), look.driverShirt);
    parts.Add(*engine::MeshBuilder::Sphere(0.1f, 12, 8),
              PartMesh::Scaled({driverX, head, frontBack + 0.17f}, {1.0f, 1.12f, 1.0f}),
              look.driverSkin);
    parts.Add(*engine::MeshBuilder::Sphere(0.105f, 12, 8),
              PartMesh::Scaled({driverX, head + 0.035f, frontBack + 0.15f}, {1.0f, 0.9f, 1.0f}),
              kHair);
}

// The lamps that glow at night, each kind one renderer of its own material.
void Lamps(engine::GameObject& car, const Look& look, const Materials& materials) {
    const float half = look.width / 2.0f;
    const float nose = look.length / 2.0f;
    const float lamp = look.bodyTop - 0.13f;
    PartMesh front;
    PartMesh rear;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (half - 0.33f);
        front.Add(*engine::MeshBuilder::RoundedBox({0.3f, 0.12f, 0.08f}, 0.03f, 2),
                  At({x, lamp, nose - 0.02f}), glm::vec4(1.0f));
        // Tail lamps wrap a little round the corners.
        const float tx = side * (half - 0.2f);
        rear.Box({tx - 0.16f, lamp - 0.07f, -nose - 0.018f},
                 {tx + 0.16f, lamp + 0.07f, -nose + 0.1f}, glm::vec4(1.0f));
        rear.Box({side * (half - 0.06f), lamp - 0.06f, -nose + 0.04f},
                 {side * (half + 0.006f), lamp + 0.06f, -nose + 0.16f}, glm::vec4(1.0f));
    }
    if (look.taxiSign) {
        // The roof sign is lit like the headlamps.
        const float middle = (look.cabinRear + look.cabinFront) * 0.5f;
        front.Add(*engine::MeshBuilder::RoundedBox({0.6f, 0.2f, 0.24f}, 0.04f, 2),
                  At({0.0f, look.roofTop + 0.1f, middle}), glm::vec4(1.0f));
    }
    ShowChild(car, "Headlamps", front.Take(), materials.headlights);
    ShowChild(car, "Tail Lamps", rear.Take(), materials.tailLights);
}

void TaxiText(engine::GameObject& car, const Look& look) {
    const float middle = (look.cabinRear + look.cabinFront) * 0.5f;
    for (float end : {-1.0f, 1.0f}) {
        auto* text =
            SceneParts::Child(car, "Taxi Text", {0.0f, look.roofTop + 0.03f, middle + end * 0.125f},
                              {0.0f, end > 0 ? 180.0f : 0.0f, 0.0f})
                ->AddComponent<engine::TextMesh>();
        text->text = "TAXI";
        text->characterSize = 0.12f;
        text->color = {0.1f, 0.1f, 0.1f, 1.0f};
    }
}

// A tyre with a silver wheel on its outer face (`side` -1 left, 1 right) and dark holes that show
// it turning.
std::shared_ptr<engine::Mesh> WheelMesh(const Look& look, float side) {
    const float r = look.wheelRadius;
    const float width = 0.22f;
    PartMesh parts;
    parts.Add(*engine::MeshBuilder::Cylinder(r, width, 20), PartMesh::AlongX(glm::vec3(0.0f)),
              kTyre);
    const float face = side * width * 0.5f;
    parts.Add(*engine::MeshBuilder::Cylinder(r * 0.64f, 0.012f, 20),
              PartMesh::AlongX({face, 0.0f, 0.0f}), kRim);
    parts.Add(*engine::MeshBuilder::Cylinder(r * 0.2f, 0.024f, 10),
              PartMesh::AlongX({face, 0.0f, 0.0f}), kHubCap);
    for (int k = 0; k < 5; ++k) {
        const float a = glm::radians(72.0f * k);
        parts.Add(*engine::MeshBuilder::Cylinder(r * 0.09f, 0.016f, 8),
                  PartMesh::AlongX({face, r * 0.4f * std::sin(a), r * 0.4f * std::cos(a)}),
                  kHubCap);
    }
    return parts.Take();
}

// The holders turn about their own X axis (the axle): the wheel spinner rolls them.
void Wheels(engine::GameObject& car, const Look& look, const Materials& materials) {
    const float x = look.width / 2.0f - 0.1f;
    const std::shared_ptr<engine::Mesh> meshes[] = {WheelMesh(look, -1.0f), WheelMesh(look, 1.0f)};
    auto* spinner = car.AddComponent<Traffic::WheelSpinner>();
    spinner->radius = look.wheelRadius;
    int index = 0;
    for (float z : {look.axle, -look.axle}) {
        for (float side : {-1.0f, 1.0f}) {
            engine::GameObject* wheel = SceneParts::Child(car, "Wheel " + std::to_string(index++),
                                                          {side * x, look.wheelRadius, z});
            Show(*wheel, meshes[side < 0.0f ? 0 : 1], materials.wheel);
            spinner->wheels.emplace_back(&wheel->transform());
        }
    }
}

void Body(engine::GameObject& car, const Look& look, const Materials& materials) {
    const Cabin cabin = Cabin::Of(look);
    PartMesh parts;
    Shell(parts, look, cabin);
    Sides(parts, look);
    Ends(parts, look);
    Interior(parts, look, cabin);
    ShowChild(car, "Body", parts.Take(), materials.body);

    // One tinted pane all round: from outside it shows the seats and the driver behind it.
    const float glassRear = look.van ? Cabin::CabBack(look) : look.cabinRear;
    const float glassTopRear = look.van ? glassRear : cabin.highRear;
    ShowChild(car, "Windows",
              PartMesh::BlockMesh(
                  cabin.Between(glassRear, look.cabinFront, glassTopRear, cabin.highFront)),
              materials.glass);
    Lamps(car, look, materials);
}

}  // namespace

CarModel::Materials CarModel::Materials::Make() {
    auto make = [](const char* name, glm::vec4 color) {
        auto material = std::make_shared<engine::Material>(name, color);
        // The traffic keeps moving, so snow never settles on it.
        material->snowFree = true;
        return material;
    };
    Materials m;
    m.body = make("Car Body", glm::vec4(1.0f));
    m.glass = make("Car Glass", kGlass);
    m.headlights = make("Headlights", kHeadlight);
    m.headlights->SetColor(engine::Material::kEmissionColor, kHeadlightGlow);
    m.tailLights = make("Tail Lights", kTaillight);
    m.tailLights->SetColor(engine::Material::kEmissionColor, kTaillightGlow);
    m.wheel = make("Car Wheel", glm::vec4(1.0f));
    return m;
}

void CarModel::Build(engine::GameObject& car) const {
    Body(car, look_, materials_);
    Wheels(car, look_, materials_);
    if (look_.taxiSign) {
        TaxiText(car, look_);
    }
}
