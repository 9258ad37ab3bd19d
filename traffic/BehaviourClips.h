#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/random/Random.h"
#include "traffic/Behaviour.h"

namespace Traffic {

// The clip rule shared by everyone whose clips follow their behaviour (passengers, the driver,
// pedestrians): each behaviour has its own clips, and one without clips borrows a related one's.
class BehaviourClips {
public:
    using Clips = std::vector<std::shared_ptr<engine::AnimationClip>>;

    // The behaviour whose clips stand in for one that has none; every chain ends at NoBehaviour.
    static Behaviour FallbackOf(Behaviour behaviour) {
        switch (behaviour) {
            case Behaviour::WalkPanic:
            case Behaviour::Run:
                return Behaviour::Walk;
            case Behaviour::RunPanic:
                return Behaviour::Run;
            case Behaviour::SitDown:
                return Behaviour::Sit;
            case Behaviour::Sit:
                return Behaviour::Idle;
            default:
                return Behaviour::NoBehaviour;
        }
    }

    // The person's clips for a behaviour (its seven clip lists by name).
    template <class Person>
    static const Clips& Of(const Person& person, Behaviour behaviour) {
        static const Clips none;
        switch (behaviour) {
            case Behaviour::Idle:
                return person.idleAnimations;
            case Behaviour::Walk:
                return person.walkAnimations;
            case Behaviour::WalkPanic:
                return person.walkPanicAnimations;
            case Behaviour::Run:
                return person.runAnimations;
            case Behaviour::RunPanic:
                return person.runPanicAnimations;
            case Behaviour::SitDown:
                return person.sitDownAnimations;
            case Behaviour::Sit:
                return person.sitAnimations;
            default:
                return none;
        }
    }

    // Plays one of the clips of the person's current behaviour, picked at random, falling back
    // (and moving both the current and the next behaviour along) while a behaviour has none; at
    // NoBehaviour the player stops.
    template <class Person>
    static void Play(Person& person, engine::AnimationPlayer& player) {
        while (person.currentBehaviour != Behaviour::NoBehaviour) {
            const Clips& clips = Of(person, person.currentBehaviour);
            if (!clips.empty()) {
                const auto& clip = clips[static_cast<size_t>(
                    engine::Random::Range(0, static_cast<int>(clips.size())))];
                if (player.GetClip(clip->name) == nullptr) {
                    player.AddClip(clip);
                }
                player.SetClip(clip->name);
                player.Play();
                return;
            }
            person.currentBehaviour = FallbackOf(person.currentBehaviour);
            person.nextBehaviour = person.currentBehaviour;
        }
        player.Stop();
    }
};

}  // namespace Traffic
