#pragma once

#include <glm/glm.hpp>

#include "content/BusDesign.h"

class PartMesh;
namespace engine {
class GameObject;
}

// What is fitted to the outside of a bus's shell: bumpers, the front grille and the engine
// grille at the back, wipers, mirrors on their arms, roof hatches, the lamps (headlamps, tail
// lamps and the indicator lenses, which glow at night) and the two headlights' spot lights. The
// plain parts are one renderer coloured by its vertices; each kind of lamp is one more.
class BusFittings {
public:
    // The headlights: two children named "Headlight" at the front, spot lights that start
    // switched off (the night's lighting switches them on).
    static constexpr const char* kHeadlightName = "Headlight";
    static constexpr float kHeadlightRange = 30.0f;
    static constexpr float kHeadlightAngle = 55.0f;
    static constexpr float kHeadlightIntensity = 2.5f;
    static constexpr glm::vec4 kHeadlightColor{1.0f, 0.92f, 0.78f, 1.0f};
    // Degrees the beams look down from straight ahead.
    static constexpr float kHeadlightDip = 8.0f;

    explicit BusFittings(const BusDesign& design) : design_(design) {}

    // Builds the fittings under `bus`; `details` may already hold plain parts of the bus (the
    // plates), which join the fittings' renderer.
    void Build(engine::GameObject& bus, PartMesh& details) const;

private:
    void Bumpers(PartMesh& details) const;
    void Front(PartMesh& details) const;
    void Rear(PartMesh& details) const;
    void Mirrors(PartMesh& details) const;
    void Roof(PartMesh& details) const;
    void Lamps(engine::GameObject& bus) const;
    void Headlights(engine::GameObject& bus) const;
    // Where the headlamps sit on the front, the right one (the left is mirrored).
    glm::vec3 Headlamp() const;

    const BusDesign& design_;
};
