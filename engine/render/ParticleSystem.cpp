#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace engine {

std::span<const ParticleSystem::Particle> ParticleSystem::Particles() const {
    return {pool_.data(), static_cast<size_t>(alive_)};
}

void ParticleSystem::Step(float /*seconds*/) {}

void ParticleSystem::OnEnable() {
    enabled_.push_back(this);
}

void ParticleSystem::OnDisable() {
    std::erase(enabled_, this);
}

void ParticleSystem::Update() {}

}  // namespace engine
