#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "content/BusDesign.h"

class PartMesh;
namespace engine {
class GameObject;
class Mesh;
class MeshRenderer;
}  // namespace engine

// The visible body of a bus, from simple slabs: the dark underbody and the painted walls and
// roof in one renderer (two sub-meshes), the windscreen and the other panes, and what the glass
// shows inside (ceiling, dashboard, steering wheel, grab poles and rails).
class BusShell {
public:
    // The trim colour shared by the underbody, the dashboard and the door frames.
    static constexpr glm::vec4 kTrim{0.18f, 0.18f, 0.2f, 1.0f};
    // Tinted but see-through, so the driver sees out and the street sees in.
    static constexpr glm::vec4 kGlass{0.35f, 0.5f, 0.62f, 0.3f};

    explicit BusShell(const BusDesign& design) : design_(design) {}

    // Builds the shell under `bus` and returns the body's renderer: material 0 the trim, material
    // 1 (the one that takes paint and decal) painted `paint`. The inside's plain parts go into
    // `interior`, for the bus to draw with its seats.
    engine::MeshRenderer* Build(engine::GameObject& bus, glm::vec4 paint, PartMesh& interior) const;

    // The inside's colours.
    static constexpr glm::vec4 kPole{0.95f, 0.75f, 0.12f, 1.0f};
    static constexpr glm::vec4 kRail{0.72f, 0.74f, 0.78f, 1.0f};

    // A renderer of `mesh` in one colour on `object`; its material stays clear of snow, as
    // everything on a bus does.
    static engine::MeshRenderer* Shape(engine::GameObject& object,
                                       std::shared_ptr<engine::Mesh> mesh, glm::vec4 color);
    // A box between two corners, added to `mesh` as one more sub-mesh.
    static void Slab(engine::Mesh& mesh, glm::vec3 from, glm::vec3 to);
    static std::shared_ptr<engine::Mesh> SlabMesh(glm::vec3 from, glm::vec3 to);

private:
    std::shared_ptr<engine::Mesh> Underbody() const;
    void PaintedShell(engine::Mesh& mesh) const;
    // Lays the decal out over the painted faces from `firstVertex` on (see BusDesign::SideUv).
    void DecalUvs(engine::Mesh& mesh, size_t firstVertex) const;
    void Windows(engine::GameObject& bus) const;
    void Interior(PartMesh& interior) const;
    // Whether a post at `z` would stand in the doorway.
    bool InDoorway(float z) const;

    const BusDesign& design_;
};
