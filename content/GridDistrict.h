#pragma once

#include <vector>

#include <glm/glm.hpp>

class GridLayout;
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Builds the street-grid district into a scene: ground, streets with their junctions, lane and
// stop markings, zebra crossings, raised pavements, blocks of buildings, the railway with its
// level crossing over the depot street, and the depot yard behind its gate. Buildings, pavements
// and walls are static colliders; markings and street furniture are only drawn.
class GridDistrict {
public:
    // `stops` are where buses stand at the stops (CityLayout::Stop::position): the furniture
    // keeps clear of them and their blocks keep their buildings.
    static engine::GameObject* Build(engine::Scene& scene, const GridLayout& layout,
                                     const std::vector<glm::vec3>& stops = {});
};
