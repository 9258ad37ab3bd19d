#include "flow/SaveScore.h"

#include "core/EventSystem.h"
#include "core/UtilityFunctions.h"
#include "core/events/ChangeMoneyEvent.h"
#include "core/events/SettingsEvent.h"
#include "customization/CustomizationManager.h"
#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "flow/GameManager.h"
#include "missions/MissionManager.h"

using Quorvane::Events::EventDelegate;
using Quorvane::Events::EventSystem;

namespace {
constexpr const char* kAmountOfLogins = "AmountOfLogins";
constexpr const char* kMoney = "Money";
constexpr const char* kSoundVolume = "SoundVolume";
constexpr const char* kMusicVolume = "MusicVolume";
constexpr const char* kQualityIndex = "QualityIndex";
constexpr const char* kAskForRating = "AskForRating";
constexpr const char* kDisableAds = "DisableAds";
constexpr const char* kLikedOnFaceBook = "LikedOnFaceBook";
constexpr const char* kLevelSaveData = "LevelSaveData";
constexpr const char* kCustomizationSaveData = "CustomizationSaveData";
constexpr const char* kMissionSaveData = "MissionSaveData";
}  // namespace

engine::KeyValueStore& SaveScore::Store() { return engine::Store::Current(); }

void SaveScore::OnEnable() {
    EventSystem::Instance().AddListener(EventDelegate(this, &SaveScore::HandleSettingsEvent));
}

void SaveScore::OnDisable() {
    EventSystem::Instance().RemoveListener(EventDelegate(this, &SaveScore::HandleSettingsEvent));
}

void SaveScore::SetDisableAds(bool value) {
    disableAds = value;
    Store().SetInt(kDisableAds, value ? 1 : 0);
}

void SaveScore::SetAskForRating(bool value) {
    askForRating = value;
    Store().SetInt(kAskForRating, value ? 1 : 0);
}

void SaveScore::SetAmountOfLogins(int32_t value) {
    amountOfLogins = value;
    Store().SetInt(kAmountOfLogins, value);
}

void SaveScore::SetLikedOnFaceBook(bool value) {
    likedOnFaceBook = value;
    Store().SetInt(kLikedOnFaceBook, value ? 1 : 0);
}

void SaveScore::SetMoney(int32_t value) {
    // Listeners still read the old amount while the event is delivered.
    Bus_UI::ChangeMoneyEvent e(money, value);
    EventSystem::Instance().Raise(e);
    money = value;
    Store().SetInt(kMoney, value);
}

void SaveScore::SetMusicVolume(int32_t value) {
    musicVolume = value;
    Store().SetInt(kMusicVolume, value);
}

void SaveScore::SetSoundEffectsVolume(int32_t value) {
    soundEffectsVolume = value;
    Store().SetInt(kSoundVolume, value);
}

void SaveScore::SetQualityIndex(int32_t value) {
    qualityIndex = value;
    Store().SetInt(kQualityIndex, value);
}

void SaveScore::Initialize() {
    if (Store().HasKey(kAmountOfLogins)) {
        reset_variables();
        Load_Game();
        engine::Log::Info("Save Exist");
    } else {
        engine::Log::Info("Creating Save");
        Reset_Save();
    }
    SetAmountOfLogins(amountOfLogins + 1);
}

void SaveScore::Load_Game() {
    engine::KeyValueStore& store = Store();
    money = store.GetInt(kMoney);
    amountOfLogins = store.GetInt(kAmountOfLogins);
    soundEffectsVolume = store.GetInt(kSoundVolume);
    soundsEffectsOn = soundEffectsVolume > 0;
    musicVolume = store.GetInt(kMusicVolume);
    musicOn = musicVolume > 0;
    qualityIndex = store.GetInt(kQualityIndex);
    qualityHigh = qualityIndex > 0;
    if (store.HasKey(kAskForRating)) {
        askForRating = store.GetInt(kAskForRating) == 1;
    }
    if (store.HasKey(kDisableAds)) {
        disableAds = store.GetInt(kDisableAds) == 1;
    }
    if (store.HasKey(kLikedOnFaceBook)) {
        likedOnFaceBook = store.GetInt(kLikedOnFaceBook) == 1;
    }
    GameManager::Instance()->SetLevelPackSaveData(store.GetString(kLevelSaveData));
    CustomizationManager::Instance()->SetCustomizationsSaveData(
        store.GetString(kCustomizationSaveData));
    MissionManager::Instance()->SetMissionManagerSaveData(store.GetString(kMissionSaveData));
}

void SaveScore::reset_variables() {
    engine::Log::Info("RESETTING VARS");
    amountOfLogins = 0;
    askForRating = true;
    money = 0;
    disableAds = false;
    musicVolume = 1;
    soundEffectsVolume = 1;
}

void SaveScore::Reset_Save() {
    Store().DeleteAll();
    reset_variables();
    SetSoundEffectsVolume(1);
    SetMusicVolume(1);
    SetQualityIndex(1);
    SetDisableAds(false);
    SetAskForRating(true);
    SetLikedOnFaceBook(false);
    SaveCustomizationData();
    SaveLevelData();
}

void SaveScore::SaveLevelData() {
    Store().SetString(kLevelSaveData, GameManager::Instance()->GetLevelPackSaveData());
}

void SaveScore::SaveCustomizationData() {
    Store().SetString(kCustomizationSaveData,
                      CustomizationManager::Instance()->GetCustomizationsSaveString());
}

void SaveScore::SaveMissionData() {
    Store().SetString(kMissionSaveData, MissionManager::Instance()->GetMissionManagerSaveData());
}

void SaveScore::HandleSettingsEvent(Bus_UI::SettingsEvent& e) {
    switch (e.TypeOfSettingsToInfluence) {
        case Bus_UI::TypeOfSettings::MUSIC:
            UtilityFunctions::SetActivityToBool(e.SetSettingsToThisActivity, musicOn);
            SetMusicVolume(musicOn ? 1 : 0);
            break;
        case Bus_UI::TypeOfSettings::SOUND_EFFECTS:
            UtilityFunctions::SetActivityToBool(e.SetSettingsToThisActivity, soundsEffectsOn);
            SetSoundEffectsVolume(soundsEffectsOn ? 1 : 0);
            break;
        case Bus_UI::TypeOfSettings::HIGH_QUALITY:
            UtilityFunctions::SetActivityToBool(e.SetSettingsToThisActivity, qualityHigh);
            SetQualityIndex(qualityHigh ? 1 : 0);
            break;
        default:
            break;
    }
}
