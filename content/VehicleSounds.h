#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

// The street's sounds, made in code: horns, the bus's doors, brakes and engine, and the level
// crossing's train and bell.
class VehicleSounds {
public:
    // A deep two-tone air horn.
    static std::shared_ptr<engine::AudioClip> BusHorn();
    // A car's brighter, buzzing two-tone horn.
    static std::shared_ptr<engine::AudioClip> CarHorn();
    // Pneumatic doors: a hiss of air, then the thump of the door at its stop, timed to the door's
    // 0.8 s swing.
    static std::shared_ptr<engine::AudioClip> DoorOpen();
    static std::shared_ptr<engine::AudioClip> DoorClose();
    // A hard stop: the brakes' squeal, then the air let out.
    static std::shared_ptr<engine::AudioClip> BrakeSqueal();
    // A diesel idling, as a loop of a whole number of firing periods (the game raises its pitch
    // with speed, to about 2.2 times, so it keeps to low and middle frequencies).
    static std::shared_ptr<engine::AudioClip> EngineLoop();
    // A train's three-note horn.
    static std::shared_ptr<engine::AudioClip> TrainHorn();
    // The crossing's bell, struck twice a second, as a loop.
    static std::shared_ptr<engine::AudioClip> CrossingBell();

    // The engine's firings per second at idle; its loop holds a whole number of them.
    static constexpr int kEngineFiringHz = 36;
};
