#pragma once

class GridLayout;
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Builds the street-grid district into a scene: ground, streets with their junctions, lane and
// stop markings, zebra crossings, raised pavements, blocks of buildings, the railway with its
// level crossing over the depot street, and the depot yard behind its gate. Buildings, pavements
// and walls are static colliders; markings are only drawn.
class GridDistrict {
public:
    static engine::GameObject* Build(engine::Scene& scene, const GridLayout& layout);
};
