#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Adds triangle (a, b, c) facing the side the vertex normals point to; zero-area triangles (at
// the poles of round shapes) are dropped.
void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3& pa = mesh.positions[a];
    const glm::vec3 n = glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
    if (glm::dot(n, n) < 1e-14f) {
        return;
    }
    const glm::vec3 outward = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    mesh.indices.push_back(a);
    if (glm::dot(n, outward) >= 0.0f) {
        mesh.indices.push_back(b);
        mesh.indices.push_back(c);
    } else {
        mesh.indices.push_back(c);
        mesh.indices.push_back(b);
    }
}

// Two triangles over a grid cell whose corners are given in order around it.
void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

uint32_t AddVertex(Mesh& mesh, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(n);
    mesh.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
}

// A grid of (columns + 1) x (rows + 1) vertices from `at(u, v)`, u and v in 0..1, joined into
// quads. `at` returns position and normal.
template <class F>
void AddGrid(Mesh& mesh, int columns, int rows, F at) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            const glm::vec2 uv(static_cast<float>(c) / static_cast<float>(columns),
                               static_cast<float>(r) / static_cast<float>(rows));
            auto [p, n] = at(uv.x, uv.y);
            AddVertex(mesh, p, n, uv);
        }
    }
    const auto stride = static_cast<uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const uint32_t i = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
            AddQuad(mesh, i, i + 1, i + 1 + stride, i + stride);
        }
    }
}

struct Face {
    glm::vec3 normal;
    glm::vec3 right;  // u grows this way, seen from outside
    glm::vec3 up;     // v grows this way
};

// The six faces of a box, with u to the right and v up as seen from outside.
const Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

std::shared_ptr<Mesh> Named(const char* name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    return mesh;
}

// Corner coordinates along one axis of a rounded box: from -half to half with `segments` steps
// through each rounded end and one across the flat middle (left out when there is none).
std::vector<float> RoundedAxis(float half, float radius, int segments) {
    std::vector<float> result;
    const float inner = half - radius;
    const float quarter = glm::half_pi<float>() / static_cast<float>(segments);
    for (int i = 0; i <= segments; ++i) {
        result.push_back(-inner - radius * std::cos(quarter * static_cast<float>(i)));
    }
    for (int i = 0; i <= segments; ++i) {
        const float x = inner + radius * std::sin(quarter * static_cast<float>(i));
        if (i > 0 || x - result.back() > 1e-6f) {
            result.push_back(x);
        }
    }
    return result;
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(const glm::vec3& size) {
    auto mesh = Named("Box");
    const glm::vec3 half = size * 0.5f;
    for (const Face& f : kFaces) {
        AddGrid(*mesh, 1, 1, [&](float u, float v) {
            const glm::vec3 p =
                (f.normal + f.right * (u * 2.0f - 1.0f) + f.up * (v * 2.0f - 1.0f)) * half;
            return std::pair{p, f.normal};
        });
    }
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::TiledBox(const glm::vec3& size, const glm::vec2& repeat) {
    auto mesh = Box(size);
    mesh->name = "TiledBox";
    const glm::vec2 step = glm::max(repeat, glm::vec2(1e-3f));
    // Each face's uvs run over its own width and height in repeats, from its lower-left corner.
    for (int f = 0; f < 6; ++f) {
        const Face& face = kFaces[f];
        const glm::vec2 extent(glm::dot(glm::abs(face.right), size),
                               glm::dot(glm::abs(face.up), size));
        for (int k = 0; k < 4; ++k) {
            glm::vec2& uv = mesh->uvs[static_cast<size_t>(f * 4 + k)];
            uv = uv * extent / step;
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float depth, int segmentsX, int segmentsZ) {
    auto mesh = Named("Plane");
    segmentsX = std::max(1, segmentsX);
    segmentsZ = std::max(1, segmentsZ);
    AddGrid(*mesh, segmentsX, segmentsZ, [&](float u, float v) {
        return std::pair{glm::vec3((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth),
                         glm::vec3(0.0f, 1.0f, 0.0f)};
    });
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Quad(float width, float height) {
    auto mesh = Named("Quad");
    AddGrid(*mesh, 1, 1, [&](float u, float v) {
        return std::pair{glm::vec3((u - 0.5f) * width, (v - 0.5f) * height, 0.0f),
                         glm::vec3(0.0f, 0.0f, -1.0f)};
    });
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
    auto mesh = Named("Cylinder");
    segments = std::max(3, segments);
    const float half = height * 0.5f;
    // The side; u runs around, the seam has its own vertices so uvs do not wrap back.
    AddGrid(*mesh, segments, 1, [&](float u, float v) {
        const float angle = u * glm::two_pi<float>();
        const glm::vec3 n(std::sin(angle), 0.0f, std::cos(angle));
        return std::pair{n * radius + glm::vec3(0.0f, (v - 0.5f) * height, 0.0f), n};
    });
    // Caps: a centre vertex and a rim, with planar uvs.
    for (float side : {1.0f, -1.0f}) {
        const glm::vec3 n(0.0f, side, 0.0f);
        const uint32_t centre = AddVertex(*mesh, n * half, n, glm::vec2(0.5f));
        const auto rim = static_cast<uint32_t>(mesh->positions.size());
        for (int i = 0; i < segments; ++i) {
            const float angle =
                glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec2 xz(std::sin(angle), std::cos(angle));
            AddVertex(*mesh, glm::vec3(xz.x * radius, side * half, xz.y * radius), n,
                      xz * 0.5f + 0.5f);
        }
        for (int i = 0; i < segments; ++i) {
            AddTriangle(*mesh, centre, rim + static_cast<uint32_t>(i),
                        rim + static_cast<uint32_t>((i + 1) % segments));
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
    auto mesh = Named("Sphere");
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    AddGrid(*mesh, segments, rings, [&](float u, float v) {
        const float around = u * glm::two_pi<float>();
        const float polar = (1.0f - v) * glm::pi<float>();  // v = 0 at the bottom
        const glm::vec3 n(std::sin(polar) * std::sin(around), std::cos(polar),
                          std::sin(polar) * std::cos(around));
        return std::pair{n * radius, n};
    });
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
    auto mesh = Named("Capsule");
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    const float cylinder = std::max(0.0f, height - 2.0f * radius);
    // Rows: a hemisphere of `rings` rows, the straight part (one row), the other hemisphere.
    const int rows = 2 * rings + 1;
    AddGrid(*mesh, segments, rows, [&](float u, float v) {
        const int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
        float polar;  // 0 at the top pole
        float offset;
        if (row <= rings) {
            polar = glm::pi<float>() -
                    glm::half_pi<float>() * static_cast<float>(row) / static_cast<float>(rings);
            offset = -cylinder * 0.5f;
        } else {
            polar =
                glm::half_pi<float>() * static_cast<float>(rows - row) / static_cast<float>(rings);
            offset = cylinder * 0.5f;
        }
        const float around = u * glm::two_pi<float>();
        const glm::vec3 n(std::sin(polar) * std::sin(around), std::cos(polar),
                          std::sin(polar) * std::cos(around));
        return std::pair{n * radius + glm::vec3(0.0f, offset, 0.0f), n};
    });
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::RoundedBox(const glm::vec3& size, float radius, int segments) {
    const glm::vec3 half = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    if (radius <= 1e-6f) {
        auto box = Box(size);
        box->name = "RoundedBox";
        return box;
    }
    auto mesh = Named("RoundedBox");
    segments = std::max(1, segments);
    const glm::vec3 inner = half - glm::vec3(radius);
    for (const Face& f : kFaces) {
        // The grid of this face uses the rounded-axis coordinates of the two axes it spans.
        const float halfRight = glm::dot(glm::abs(f.right), half);
        const float halfUp = glm::dot(glm::abs(f.up), half);
        const std::vector<float> us = RoundedAxis(halfRight, radius, segments);
        const std::vector<float> vs = RoundedAxis(halfUp, radius, segments);
        const int columns = static_cast<int>(us.size()) - 1;
        const int rows = static_cast<int>(vs.size()) - 1;
        AddGrid(*mesh, columns, rows, [&](float u, float v) {
            const float a = us[static_cast<size_t>(std::lround(u * static_cast<float>(columns)))];
            const float b = vs[static_cast<size_t>(std::lround(v * static_cast<float>(rows)))];
            // A point of the box's surface, pushed onto the rounded surface around the inner box.
            const glm::vec3 onBox = f.normal * glm::abs(f.normal) * half + f.right * a + f.up * b;
            const glm::vec3 core = glm::clamp(onBox, -inner, inner);
            glm::vec3 n = onBox - core;
            const float length = glm::length(n);
            n = length > 1e-7f ? n / length : f.normal;
            return std::pair{core + n * radius, n};
        });
    }
    return mesh;
}

}  // namespace engine
