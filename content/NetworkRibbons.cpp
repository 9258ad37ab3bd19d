/*
 * Lays one thin triangle along each stretch between neighbouring path points of the network's
 * permitted lines, collecting them in a single mesh. A line is filtered by Allows, turned into
 * points by the network's Path, then raised and widened piece by piece.
 */
#include "content/NetworkRibbons.h"

#include "engine/render/Mesh.h"

namespace {

bool Allows(const RoadNetwork::Node& node, NetworkRibbons::Kind kind) {
    switch (kind) {
        case NetworkRibbons::Kind::Cars:
            return node.AllowCars;
        case NetworkRibbons::Kind::Pedestrians:
            return node.AllowPedestrians;
        case NetworkRibbons::Kind::Trains:
            return node.AllowTrains;
    }
    // Reached for a value outside the enum, which then draws no lines.
    return false;
}

}  // namespace

std::shared_ptr<engine::Mesh> NetworkRibbons::Build(const RoadNetwork& network, Kind kind,
                                                    float width, float lift) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Network Ribbons";
    for (const RoadNetwork::Line& line : network.lines) {
        // The start node alone decides, so a line into a node that forbids the kind is still
        // drawn.
        if (!Allows(network.nodes[line.Start], kind)) {
            continue;
        }
        const std::vector<glm::vec3> path = network.Path(line);
        // Adding to k instead of subtracting from the unsigned size keeps an empty path from
        // wrapping round.
        for (size_t k = 0; k + 1 < path.size(); ++k) {
            const glm::vec3 a = path[k] + glm::vec3(0, lift, 0);
            const glm::vec3 b = path[k + 1] + glm::vec3(0, lift, 0);
            // Normalizing a zero-length piece would give NaN positions.
            if (glm::distance(a, b) < 1e-3f) {
                continue;
            }
            // Each piece ends in a point, so the ribbon shows which way it is travelled.
            const glm::vec3 dir = glm::normalize(b - a);
            // At right angles to dir on the ground plane: dir (0,0,1) and width 2 give (1,0,0).
            const glm::vec3 side = glm::vec3(dir.z, 0.0f, -dir.x) * (width / 2.0f);
            const auto base = static_cast<uint32_t>(mesh->positions.size());
            for (const glm::vec3& p : {a - side, a + side, b}) {
                mesh->positions.push_back(p);
                mesh->normals.push_back({0, 1, 0});
                mesh->uvs.push_back({0, 0});
            }
            // Both windings, so the ribbon shows whichever way faces are culled.
            for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 1u}) {
                mesh->indices.push_back(base + index);
            }
        }
    }
    return mesh;
}
