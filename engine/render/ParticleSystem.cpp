#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQuality.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;
// A box thinner than this on some axis is treated as this thin, so wrapping never divides by 0.
constexpr float kThinnestBox = 1e-3f;
// Leaves tumble at between these many radians per second, either way round.
constexpr float kLeafSpinMin = 1.5f;
constexpr float kLeafSpinMax = 4.5f;

// `offset` from the box's centre brought into [-half, half) by whole box sizes, so even a
// particle left far behind by a jump of the camera lands where an even spread puts it.
float WrapAxis(float offset, float size) {
    const float half = size * 0.5f;
    if (offset >= -half && offset < half) {
        return offset;
    }
    const float wrapped = offset - size * std::floor((offset + half) / size);
    return std::clamp(wrapped, -half, half);
}

}  // namespace

std::span<const ParticleSystem::Particle> ParticleSystem::Particles() const {
    return {pool_.data(), static_cast<size_t>(alive_)};
}

glm::vec3 ParticleSystem::Centre() const {
    if (followCamera) {
        if (const Camera* camera = Camera::main()) {
            return camera->transform().position();
        }
    }
    return transform().position();
}

glm::vec3 ParticleSystem::BoxSize() const {
    return glm::max(areaSize, glm::vec3(kThinnestBox));
}

float ParticleSystem::Random01() {
    // SplitMix32-style: every seed, 0 included, gives a well mixed stream.
    random_ += 0x9E3779B9u;
    uint32_t z = random_;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    return static_cast<float>(z >> 8) * (1.0f / 16777216.0f);
}

int ParticleSystem::WantedAlive() const {
    const float wanted =
        static_cast<float>(pool_.size()) * density * RenderQuality::Current().particleDensity;
    if (!(wanted > 0.0f)) {  // also NaN
        return 0;
    }
    const float pool = static_cast<float>(pool_.size());
    return static_cast<int>(std::lround(std::min(wanted, pool)));
}

void ParticleSystem::Launch(int index) {
    Particle& p = pool_[static_cast<size_t>(index)];
    p.velocity = velocity + wind +
                 velocityJitter * glm::vec3(RandomSigned(), RandomSigned(), RandomSigned());
    p.size = size + sizeJitter * Random01();
    // Drawn for every shape, so the stream does not depend on it and a shape set after enabling
    // still tumbles.
    const float rate = kLeafSpinMin + (kLeafSpinMax - kLeafSpinMin) * Random01();
    spinRate_[static_cast<size_t>(index)] = RandomSigned() < 0.0f ? -rate : rate;
}

void ParticleSystem::Spawn(int index, const glm::vec3& centre) {
    Particle& p = pool_[static_cast<size_t>(index)];
    const glm::vec3 box = BoxSize();
    p.position = centre + box * 0.5f * glm::vec3(RandomSigned(), RandomSigned(), RandomSigned());
    p.spin = kTwoPi * Random01();
    Launch(index);
}

void ParticleSystem::SetAlive(int count, const glm::vec3& centre) {
    // Particles coming (back) to life start afresh: where they were left may be far away now.
    for (int i = alive_; i < count; ++i) {
        Spawn(i, centre);
    }
    alive_ = count;
}

void ParticleSystem::Wrap(int index, const glm::vec3& centre) {
    Particle& particle = pool_[static_cast<size_t>(index)];
    const glm::vec3 box = BoxSize();
    glm::vec3 offset = particle.position - centre;
    if (offset.y < -box.y * 0.5f) {
        // Fell out of the bottom: a new one comes in at the top, somewhere else, so the falling
        // columns do not repeat and a change of wind reaches every particle within one fall.
        offset.y = WrapAxis(offset.y, box.y);
        offset.x = box.x * 0.5f * RandomSigned();
        offset.z = box.z * 0.5f * RandomSigned();
        Launch(index);
    } else {
        offset.y = WrapAxis(offset.y, box.y);
        offset.x = WrapAxis(offset.x, box.x);
        offset.z = WrapAxis(offset.z, box.z);
    }
    particle.position = centre + offset;
}

void ParticleSystem::Step(float seconds) {
    if (!allocated_) {
        return;
    }
    const float dt = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, kMaxStep) : 0.0f;
    const glm::vec3 centre = Centre();
    SetAlive(WantedAlive(), centre);
    const bool leaves = shape == Shape::Leaf;
    for (int i = 0; i < alive_; ++i) {
        Particle& p = pool_[static_cast<size_t>(i)];
        p.position += p.velocity * dt;
        if (leaves) {
            p.spin = std::fmod(p.spin + spinRate_[static_cast<size_t>(i)] * dt, kTwoPi);
            // Sway with the tumble, a little out of step on the two axes.
            p.position.x += leafFlutter * std::sin(p.spin) * dt;
            p.position.z += leafFlutter * std::cos(p.spin * 0.7f) * dt;
        }
        Wrap(i, centre);
    }
}

void ParticleSystem::OnEnable() {
    if (!allocated_) {
        allocated_ = true;
        const size_t count = static_cast<size_t>(std::max(0, maxParticles));
        pool_.assign(count, Particle{});
        spinRate_.assign(count, 0.0f);
        random_ = seed;
        alive_ = 0;
        SetAlive(WantedAlive(), Centre());
    }
    enabled_.push_back(this);
}

void ParticleSystem::OnDisable() {
    std::erase(enabled_, this);
}

void ParticleSystem::Update() {
    Step(Time::deltaTime());
}

}  // namespace engine
