#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// Procedural meshes, centred on the origin, with outward normals and uvs. Content builds every
// model of the game from these.
class MeshBuilder {
public:
    // An axis-aligned box; each face has its own vertices and the full 0..1 uv square.
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    // The same box with uvs in repeats of `repeat` scene units on every face (u across, v up as
    // seen from outside; on the top and bottom u along X, v along Z), for tiled textures:
    // a facade's windows, paving slabs.
    static std::shared_ptr<Mesh> TiledBox(const glm::vec3& size, const glm::vec2& repeat);
    // A flat rectangle on the XZ plane facing +Y, split into a grid of segments.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int segmentsX = 1,
                                       int segmentsZ = 1);
    // A rectangle on the XY plane facing -Z, readable by a camera looking along +Z.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    // Upright (Y axis) cylinder with caps.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f,
                                          int segments = 24);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Upright capsule; `height` is the full height including the end caps (at least 2 radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f,
                                         int segments = 24, int rings = 8);
    // A box whose edges and corners are rounded with `radius` (clamped to half the smallest side),
    // `segments` steps per quarter circle.
    static std::shared_ptr<Mesh> RoundedBox(const glm::vec3& size, float radius, int segments = 4);
};

}  // namespace engine
