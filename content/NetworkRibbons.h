#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "content/RoadNetwork.h"

namespace engine {
class Mesh;
}

// A network's lines as one flat mesh of thin ribbons, for looking at the network in a scene.
class NetworkRibbons {
public:
    enum class Kind { Cars, Pedestrians, Trains };

    // The lines whose start node allows `kind`, `width` wide, `lift` above the ground.
    static std::shared_ptr<engine::Mesh> Build(const RoadNetwork& network, Kind kind, float width,
                                               float lift);
};
