#pragma once

namespace engine {
class Scene;
}
class GameContent;

// The traffic test scene: the street-grid district with its traffic network drawn as thin ribbons
// (cars yellow, pedestrians blue, the train red) and cars and pedestrians travelling it, seen by
// a free camera with buttons to move it, add traffic and switch the traffic off and on.
class TrafficTestScene {
public:
    static void Build(engine::Scene& scene, const GameContent& content);
};
