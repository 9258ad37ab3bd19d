#pragma once

namespace engine {
class Scene;
}
namespace Traffic {
class TrafficLightHandler;
}

// The one junction controller of a scene being built, shared by everything that adds lights to
// it (junction lights, level crossings): made on the first call, found again on later ones. Groups
// added to it before the scene goes live are taken up when it wakes.
class SceneLights {
public:
    static constexpr const char* kObjectName = "Traffic Lights";

    static Traffic::TrafficLightHandler* Handler(engine::Scene& scene);
};
