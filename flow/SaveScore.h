#pragma once

#include <cstdint>

#include "core/Singleton.h"

namespace Bus_UI {
class SettingsEvent;
}
namespace engine {
class KeyValueStore;
}

// Everything the game remembers between launches: money, settings, launch count, prompt flags
// and the three progress strings, mirrored in the engine's key-value store.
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
    int32_t MusicVolume() const { return musicVolume; }
    void SetMusicVolume(int32_t value);
    int32_t SoundEffectsVolume() const { return soundEffectsVolume; }
    void SetSoundEffectsVolume(int32_t value);
    int32_t QualityIndex() const { return qualityIndex; }
    void SetQualityIndex(int32_t value);
    bool MusicOn() const { return musicOn; }
    bool SoundsEffectsOn() const { return soundsEffectsOn; }
    bool QualityHigh() const { return qualityHigh; }
    PopUpState ThePopUpState() const { return thePopUpState; }

    // Start-up: load the save or create a fresh one, then count this launch.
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
    static engine::KeyValueStore& Store();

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
    PopUpState thePopUpState = PopUpState::NoPopUp;
};
