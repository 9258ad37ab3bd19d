#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace engine {

// Weather and small effects as many tiny particles living in a box that moves with the main
// camera (or with the object when `followCamera` is off). The pool is allocated once, when the
// system is first enabled; stepping and drawing it allocate nothing. A particle that leaves the
// box comes back at the other side, so the box stays evenly filled.
class ParticleSystem final : public ComponentBase<ParticleSystem> {
public:
    // How each particle is drawn: a streak along its velocity (rain, spray), a round flake
    // facing the camera (snow), a small tumbling leaf.
    enum class Shape { Streak, Flake, Leaf };

    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float size = 0.05f;
        // Leaves: the angle they have tumbled to, radians.
        float spin = 0.0f;
    };

    Shape shape = Shape::Flake;
    // The pool's size; read when the system is first enabled.
    int maxParticles = 2000;
    // Fraction of the pool alive, 0..1 (the quality setting scales it).
    float density = 1.0f;
    bool followCamera = true;
    // Size of the box, centred on the camera (or the object).
    glm::vec3 areaSize{40.0f, 20.0f, 40.0f};
    // Each particle's velocity is `velocity` plus `wind` plus a random part up to
    // `velocityJitter` on each axis.
    glm::vec3 velocity{0.0f, -1.0f, 0.0f};
    glm::vec3 velocityJitter{0.2f, 0.2f, 0.2f};
    glm::vec3 wind{0.0f};
    // Particle size (streak: width) in scene units, with up to `sizeJitter` more.
    float size = 0.05f;
    float sizeJitter = 0.02f;
    // Streaks: seconds of motion shown as the streak's length.
    float streakTime = 0.05f;
    // Leaves: how fast they sway sideways as they tumble, scene units per second.
    float leafFlutter = 0.6f;
    // Leaves are drawn in autumn tints multiplied by this colour.
    glm::vec4 color{1.0f};
    uint32_t seed = 1;

    // The alive particles.
    std::span<const Particle> Particles() const;
    int aliveCount() const { return static_cast<int>(Particles().size()); }
    // Every enabled system.
    static const std::vector<ParticleSystem*>& Enabled() { return enabled_; }

    // Advances the particles by `seconds` (Update uses the frame's delta time); a step longer
    // than kMaxStep is cut to it, so a hitch does not fling the particles about. Also applies
    // changes of density and quality.
    void Step(float seconds);
    static constexpr float kMaxStep = 0.25f;
    // Where the box is centred now.
    glm::vec3 Centre() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // round(pool * density * quality), within the pool.
    int WantedAlive() const;
    void SetAlive(int count, const glm::vec3& centre);
    // Anywhere in the box.
    void Spawn(int index, const glm::vec3& centre);
    // A new velocity, size and (leaves) tumble, as at spawn.
    void Launch(int index);
    // Brings a particle that left the box back in at the opposite side.
    void Wrap(int index, const glm::vec3& centre);
    glm::vec3 BoxSize() const;
    // Uniform in [0, 1).
    float Random01();
    // Uniform in [-1, 1).
    float RandomSigned() { return Random01() * 2.0f - 1.0f; }

    static inline std::vector<ParticleSystem*> enabled_;
    std::vector<Particle> pool_;
    // Leaves: radians per second each one tumbles, signed.
    std::vector<float> spinRate_;
    bool allocated_ = false;
    int alive_ = 0;
    uint32_t random_ = 1;
};

}  // namespace engine
