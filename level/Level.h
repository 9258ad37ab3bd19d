#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "level/TimeOfDay.h"
#include "level/Weather.h"

class ParkingSpotTrigger;
class Difficulty;
namespace engine {
class BoxCollider;
}

// A route of legs on the root of a level template. Progress (Unlocked, Completed, Score) lives on
// the template the packs reference, so it outlives the running copy.
class Level : public engine::ComponentBase<Level> {
public:
    // One leg: drive to TheParkingSpot within TimeForThisLevelPart seconds.
    class LevelPart {
    public:
        engine::Ref<ParkingSpotTrigger> TheParkingSpot;
        engine::Ref<engine::BoxCollider> PlaceForPassengersToStandIn;  // may be empty
        int32_t PassengersAtParkingSpot = 0;
        float TimeForThisLevelPart = 0.0f;  // counts down in the running copy; may go negative
    };

    std::string nameOfLevel;         // what the level selection calls it
    std::string descriptionOfLevel;  // the route in a line, under the level selection's buttons
    Weather LevelWeather = Weather::None;
    TimeOfDay LevelTimeOfDay = TimeOfDay::Day;
    std::vector<LevelPart> theLevelParts;  // element 0 is the starting stop
    std::vector<engine::Ref<engine::GameObject>> Stars;
    const Difficulty* MyDifficulty = nullptr;
    bool Unlocked = false;
    bool Completed = false;
    int32_t Score = 0;

    std::vector<LevelPart>& TheLevelParts() { return theLevelParts; }
    const std::vector<LevelPart>& TheLevelParts() const { return theLevelParts; }
    // The leg at `index`, or nullptr outside the list.
    LevelPart* GetLevelPart(int index);

    // "Unlocked_Completed_Score", for example "1_1_1250".
    std::string GetSaveData() const;
    // Reads a string of exactly three fields; anything else changes nothing.
    void SetData(std::string_view saveString);
};
