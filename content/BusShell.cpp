#include "content/BusShell.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/PartMesh.h"
#include "content/SceneParts.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace {

const glm::vec4 kTyre{0.08f, 0.08f, 0.08f, 1.0f};
const glm::vec4 kCeiling{0.82f, 0.83f, 0.8f, 1.0f};

}  // namespace

engine::MeshRenderer* BusShell::Shape(engine::GameObject& object,
                                      std::shared_ptr<engine::Mesh> mesh, glm::vec4 color) {
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    auto material = std::make_shared<engine::Material>(object.name, color);
    material->snowFree = true;
    renderer->materials.push_back(std::move(material));
    return renderer;
}

void BusShell::Slab(engine::Mesh& mesh, glm::vec3 from, glm::vec3 to) {
    mesh.Append(*engine::MeshBuilder::Box(glm::abs(to - from)),
                glm::translate(glm::mat4(1.0f), (from + to) * 0.5f));
}

std::shared_ptr<engine::Mesh> BusShell::SlabMesh(glm::vec3 from, glm::vec3 to) {
    auto mesh = std::make_shared<engine::Mesh>();
    Slab(*mesh, from, to);
    return mesh;
}

engine::MeshRenderer* BusShell::Build(engine::GameObject& bus, glm::vec4 paint,
                                      PartMesh& interior) const {
    // Body: sub-mesh 0 is the dark underbody, sub-mesh 1 the paint.
    engine::GameObject* shell = SceneParts::Child(bus, "Body", {0.0f, 0.0f, 0.0f});
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->Append(*Underbody());
    const size_t painted = mesh->vertexCount();
    const auto trimIndices = static_cast<uint32_t>(mesh->indices.size());
    PaintedShell(*mesh);
    DecalUvs(*mesh, painted);
    // The slabs were appended one sub-mesh each; drawn with one material they are one draw.
    mesh->subMeshes = {{0, trimIndices},
                       {trimIndices, static_cast<uint32_t>(mesh->indices.size()) - trimIndices}};
    auto* renderer = shell->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->materials = {std::make_shared<engine::Material>("Trim", kTrim),
                           std::make_shared<engine::Material>("Paint", paint)};
    for (const auto& material : renderer->materials) {
        material->snowFree = true;
    }
    Windows(bus);
    Interior(interior);
    return renderer;
}

bool BusShell::InDoorway(float z) const {
    return z + design_.pillarWidth * 0.5f > design_.doorRear &&
           z - design_.pillarWidth * 0.5f < design_.doorFront;
}

// Skirt, floor and wheel arches, all in one sub-mesh: the dark parts of the body.
std::shared_ptr<engine::Mesh> BusShell::Underbody() const {
    const BusDesign& s = design_;
    auto mesh = std::make_shared<engine::Mesh>();
    const float skirtTop = s.bodyBottom + 0.05f;
    const float out = s.halfWidth + 0.01f;
    const float in = s.halfWidth - s.wall;
    Slab(*mesh, {-out, s.skirtBottom, s.tail - 0.01f}, {-in, skirtTop, s.nose + 0.01f});
    // The right skirt leaves the doorway open down to the floor.
    Slab(*mesh, {in, s.skirtBottom, s.tail - 0.01f}, {out, skirtTop, s.doorRear});
    Slab(*mesh, {in, s.skirtBottom, s.doorFront}, {out, skirtTop, s.nose + 0.01f});
    Slab(*mesh, {-out, s.skirtBottom, s.nose - s.wall}, {out, skirtTop, s.nose + 0.01f});
    Slab(*mesh, {-out, s.skirtBottom, s.tail - 0.01f}, {out, skirtTop, s.tail + s.wall});
    Slab(*mesh, {-in, s.floor - s.wall, s.tail + s.wall}, {in, s.floor, s.nose - s.wall});
    // The tyres reach a little above the floor; low arches cover them.
    for (const BusDesign::Axle& axle : s.axles) {
        for (float side : {-1.0f, 1.0f}) {
            Slab(*mesh, {side * s.archInner, s.floor, axle.z - s.archHalfLength},
                 {side * in, s.archTop, axle.z + s.archHalfLength});
        }
    }
    mesh->subMeshes.clear();  // one sub-mesh, one material
    return mesh;
}

// The painted walls and roof around the window openings, each slab a sub-mesh of the paint.
void BusShell::PaintedShell(engine::Mesh& mesh) const {
    const BusDesign& s = design_;
    const float in = s.halfWidth - s.wall;
    for (float side : {-1.0f, 1.0f}) {
        const float inner = side * in;
        const float outer = side * s.halfWidth;
        const float x0 = std::min(inner, outer);
        const float x1 = std::max(inner, outer);
        if (side < 0.0f) {
            Slab(mesh, {x0, s.bodyBottom, s.tail}, {x1, s.sill, s.nose});
        } else {
            Slab(mesh, {x0, s.bodyBottom, s.tail}, {x1, s.sill, s.doorRear});
            Slab(mesh, {x0, s.bodyBottom, s.doorFront}, {x1, s.sill, s.nose});
            Slab(mesh, {x0, s.doorTop, s.doorRear}, {x1, s.header, s.doorFront});
        }
        for (float z : s.pillars) {
            if (side > 0.0f && InDoorway(z)) {
                continue;
            }
            const float half = s.pillarWidth * 0.5f;
            Slab(mesh, {x0, s.sill, std::max(s.tail, z - half)},
                 {x1, s.header, std::min(s.nose, z + half)});
        }
    }
    // Front: below the windscreen and the corner posts beside it.
    Slab(mesh, {-s.halfWidth, s.bodyBottom, s.nose - s.wall},
         {s.halfWidth, s.windscreenBottom, s.nose});
    for (float side : {-1.0f, 1.0f}) {
        Slab(mesh, {side * s.windscreenHalfWidth, s.windscreenBottom, s.nose - s.wall},
             {side * s.halfWidth, s.header, s.nose});
        Slab(mesh, {side * s.rearWindowHalfWidth, s.rearWindowBottom, s.tail},
             {side * s.halfWidth, s.header, s.tail + s.wall});
    }
    // Rear: below the rear window.
    Slab(mesh, {-s.halfWidth, s.bodyBottom, s.tail},
         {s.halfWidth, s.rearWindowBottom, s.tail + s.wall});
    // The roof reaches a little below the window tops, so its rounded lower edge stays hidden.
    mesh.Append(*engine::MeshBuilder::RoundedBox(
                    {2.0f * s.halfWidth, s.roofTop - s.header + 0.1f, s.length()}, 0.12f, 3),
                glm::translate(glm::mat4(1.0f), {0.0f, (s.roofTop + s.header - 0.1f) * 0.5f,
                                                 (s.nose + s.tail) * 0.5f}));
}

// Only the outer faces of the side walls carry the decal, so it reads from the street and never
// smears across the roof, the ends or the inside.
void BusShell::DecalUvs(engine::Mesh& mesh, size_t firstVertex) const {
    mesh.uvs.resize(mesh.vertexCount(), glm::vec2(0.0f));
    for (size_t i = firstVertex; i < mesh.vertexCount(); ++i) {
        const glm::vec3 p = mesh.positions[i];
        const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.0f);
        const bool outerSide = std::abs(n.x) > 0.9f && n.x * p.x > 0.0f &&
                               std::abs(p.x) > design_.halfWidth - design_.wall * 0.5f;
        mesh.uvs[i] = outerSide ? design_.SideUv(p.z, p.y) : BusDesign::kPlainUv;
    }
    mesh.MarkChanged();
}

// Window panes sit in the wall's middle; thin boxes, so they show from inside and outside. The
// windscreen is a renderer of its own (the driver looks through it); the side and rear panes
// are one.
void BusShell::Windows(engine::GameObject& bus) const {
    const BusDesign& s = design_;
    const float pane = 0.02f;
    const float x = s.halfWidth - s.wall * 0.5f;
    auto panes = std::make_shared<engine::Mesh>();
    auto side = [&](float sign, float rear, float front) {
        Slab(*panes, {sign * x - pane, s.sill, rear}, {sign * x + pane, s.header, front});
    };
    side(-1.0f, s.tail, s.nose);
    side(1.0f, s.tail, s.doorRear);
    side(1.0f, s.doorFront, s.nose);
    const float rear = s.tail + s.wall * 0.5f;
    Slab(*panes, {-s.rearWindowHalfWidth, s.rearWindowBottom, rear - pane},
         {s.rearWindowHalfWidth, s.header, rear + pane});
    panes->subMeshes.clear();
    Shape(*SceneParts::Child(bus, "Windows", glm::vec3(0.0f)), panes, kGlass);
    const float front = s.nose - s.wall * 0.5f;
    Shape(*SceneParts::Child(bus, "Windscreen", glm::vec3(0.0f)),
          SlabMesh({-s.windscreenHalfWidth, s.windscreenBottom, front - pane},
                   {s.windscreenHalfWidth, s.header, front + pane}),
          kGlass);
}

// What the glass shows of the inside besides the people and seats: ceiling, dashboard, wheel,
// and the grab poles and rails. The poles stand between the rows, clear of the aisle and the way
// in from the door.
void BusShell::Interior(PartMesh& interior) const {
    const BusDesign& s = design_;
    const float in = s.halfWidth - s.wall;
    interior.Box({-in, s.header - 0.05f, s.tail + s.wall}, {in, s.header - 0.01f, s.nose - s.wall},
                 kCeiling);
    // The dashboard comes up to the windscreen's lower edge and no higher, out of the driver's
    // line of sight.
    interior.Box({-in, s.floor, s.nose - 0.5f}, {in, s.windscreenBottom - 0.02f, s.nose - s.wall},
                 kTrim);
    interior.Add(*engine::MeshBuilder::Cylinder(0.2f, 0.04f, 16),
                 glm::rotate(glm::translate(glm::mat4(1.0f),
                                            {s.driverSeat.x, s.floor + 0.87f, s.nose - 0.58f}),
                             glm::radians(-55.0f), glm::vec3(1.0f, 0.0f, 0.0f)),
                 kTyre);

    const float top = s.header - 0.05f;
    const float firstRow = s.firstRowZ;
    const float lastRow = s.firstRowZ - static_cast<float>(s.seatRows - 1) * s.rowPitch;
    for (int gap = 0; gap + 1 < s.seatRows; gap += 2) {
        const float z = firstRow - (static_cast<float>(gap) + 0.5f) * s.rowPitch;
        for (float x : {-0.24f, 0.24f}) {
            interior.Add(*engine::MeshBuilder::Cylinder(0.02f, top - s.floor, 8),
                         glm::translate(glm::mat4(1.0f), {x, (top + s.floor) * 0.5f, z}), kPole);
        }
    }
    // Rails along the ceiling over the seats, for those who stand.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * std::min(0.62f, in - 0.3f);
        interior.Bar({x, top - 0.14f, firstRow + 0.3f}, {x, top - 0.14f, lastRow - 0.3f}, 0.03f,
                     kRail);
        for (float z : {firstRow + 0.2f, lastRow - 0.2f}) {
            interior.Bar({x, top - 0.14f, z}, {x, top, z}, 0.025f, kRail);
        }
    }
}
