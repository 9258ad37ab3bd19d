#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "core/Singleton.h"
#include "core/SteeringControl.h"
#include "engine/store/StoreBatch.h"

namespace Bus_UI {
class SettingsEvent;
}
namespace engine {
class KeyValueStore;
}

// Everything the game remembers between launches: money, settings, launch count, prompt flags
// and the three progress strings, mirrored in the engine's key-value store. The steering
// settings are stored only once the player changes them: a save without them (a fresh one, or
// one from before they existed) steers with the arrows at 100 %.
class SaveScore : public Singleton<SaveScore> {
public:
    enum class PopUpState { ShowingPopUp = 0, NoPopUp = 1 };

    static inline int32_t money = 0;

    bool DisableAds() const { return disableAds; }
    void SetDisableAds(bool value);
    bool AskForRating() const { return askForRating; }
    void SetAskForRating(bool value);
    bool AlreadyAskedForRating() const { return alreadyAskedForRating; }
    void SetAlreadyAskedForRating(bool value) { alreadyAskedForRating = value; }
    int32_t AmountOfLogins() const { return amountOfLogins; }
    void SetAmountOfLogins(int32_t value);
    bool LikedOnFaceBook() const { return likedOnFaceBook; }
    void SetLikedOnFaceBook(bool value);
    int32_t Money() const { return money; }
    // Raises ChangeMoneyEvent with the old and new amount, then stores the new one.
    void SetMoney(int32_t value);
    // SetMoney(Money() + amount), held at the limits of the stored integer.
    void AddMoney(int32_t amount);
    static int32_t SaturatingAdd(int32_t a, int32_t b);
    int32_t MusicVolume() const { return musicVolume; }
    void SetMusicVolume(int32_t value);
    int32_t SoundEffectsVolume() const { return soundEffectsVolume; }
    void SetSoundEffectsVolume(int32_t value);
    int32_t QualityIndex() const { return qualityIndex; }
    void SetQualityIndex(int32_t value);
    bool MusicOn() const { return musicOn; }
    bool SoundsEffectsOn() const { return soundsEffectsOn; }
    bool QualityHigh() const { return qualityHigh; }
    SteeringControl TheSteeringControl() const { return steeringControl; }
    void SetSteeringControl(SteeringControl value);
    // In percent, one of SteeringInput's steps.
    int32_t SteeringSensitivity() const { return steeringSensitivity; }
    // Stores `percent` held within the range and rounded to a step.
    void SetSteeringSensitivity(int32_t percent);
    PopUpState ThePopUpState() const { return thePopUpState; }

    // One decision that writes several values: everything stored until Commit is saved
    // together, or nothing is if the batch ends without Commit (a kill, an early return).
    engine::StoreBatch Batch();

    // Start-up: load the save, or create a fresh one when the store is empty, then count this
    // launch.
    void Initialize();
    void Load_Game();
    void reset_variables();
    void Reset_Save();
    void SaveLevelData();
    void SaveCustomizationData();
    void SaveMissionData();
    void SetPopUp(PopUpState state) { thePopUpState = state; }

    void HandleSettingsEvent(Bus_UI::SettingsEvent& e);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyQuality() const;
    static engine::KeyValueStore& Store();
    // The integer under key: its number when it holds one in any form (text, a real), fallback
    // when it is missing or holds none. The latter is logged and the value left as it is.
    int32_t LoadInt(const char* key, int32_t fallback);
    // The steering settings from the store; a stored value the game does not offer is logged and
    // replaced by the nearest one it does (the choice by the arrows), the store left as it is.
    void LoadSteering();

    // Keys whose stored value could not be read as a number this launch; start-up does not
    // overwrite them.
    std::set<std::string> unreadableKeys;

    bool disableAds = false;
    bool askForRating = true;
    bool alreadyAskedForRating = false;
    int32_t amountOfLogins = 0;
    bool likedOnFaceBook = false;
    bool musicOn = true;
    int32_t musicVolume = 1;
    bool soundsEffectsOn = true;
    int32_t soundEffectsVolume = 1;
    bool qualityHigh = true;
    int32_t qualityIndex = 1;
    SteeringControl steeringControl = SteeringControl::Arrows;
    int32_t steeringSensitivity = 100;
    PopUpState thePopUpState = PopUpState::NoPopUp;
};
