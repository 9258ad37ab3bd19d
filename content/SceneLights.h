#pragma once

namespace engine {
class Scene;
}
namespace Traffic {
class TrafficLightHandler;
}

// The one junction controller of a scene being built, shared by everything that adds lights to
// it (junction lights, level crossings): made asleep on the first call, found again on later ones.
// It gathers its lights when it wakes, so the scene wakes it once every builder has added its
// groups.
class SceneLights {
public:
    static constexpr const char* kObjectName = "Traffic Lights";

    static Traffic::TrafficLightHandler* Handler(engine::Scene& scene);
    // Wakes the scene's handler, if it has one.
    static void Wake(engine::Scene& scene);

private:
    static Traffic::TrafficLightHandler* Find(engine::Scene& scene);
};
