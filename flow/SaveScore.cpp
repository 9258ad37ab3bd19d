/*
 * Mirrors money, settings, launch count and prompt flags between members and the key-value store;
 * the setters change the member and write the same value under its fixed key. Initialize picks
 * between loading and creating a save, and both ways pass through reset_variables first, since
 * some loads fall back on the current member. The progress strings are not kept here: Load_Game
 * hands them to the three managers and the Save...Data methods fetch them back. While the object
 * is enabled, settings events arrive at HandleSettingsEvent and end in the same setters.
 */
#include "flow/SaveScore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <variant>

#include "core/EventSystem.h"
#include "core/UtilityFunctions.h"
#include "core/events/ChangeMoneyEvent.h"
#include "core/events/SettingsEvent.h"
#include "customization/CustomizationManager.h"
#include "engine/log/Log.h"
#include "engine/render/RenderQuality.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Store.h"
#include "flow/GameManager.h"
#include "level/SteeringInput.h"
#include "missions/MissionManager.h"

using Quorvane::Events::EventDelegate;
using Quorvane::Events::EventSystem;

namespace {
// These keys are the save format: after a rename the old entry is no longer found and its value
// reads as missing.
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
constexpr const char* kSteeringControl = "SteeringControl";
constexpr const char* kSteeringSensitivity = "SteeringSensitivity";

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

// Without the blanks around it or a leading '+', neither of which from_chars takes.
std::string_view NumberText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    // One plus is dropped, after the blanks: " +12 " becomes "12", while "++12" keeps a plus and
    // is refused by WholeReal.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    return text;
}

// The real number the whole text spells, one beyond a double's range read as 0 or an infinity.
// Nothing for empty text, other text or NaN.
std::optional<double> WholeReal(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    double number = 0.0;
    // from_chars stops at the first character that does not fit, so the end is compared with the
    // text's end: "12abc" parses 12, stops at 'a' and is refused. It also accepts "nan", hence the
    // separate test.
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (end != text.data() + text.size() ||
        (failure != std::errc() && failure != std::errc::result_out_of_range) ||
        std::isnan(number)) {
        return std::nullopt;
    }
    // On this failure from_chars leaves number unchanged, so the result is chosen from the text:
    // "1e-999" gives 0 and "-1e999" gives minus infinity, which ClampedInt then holds at the lower
    // limit.
    if (failure == std::errc::result_out_of_range) {
        // Too small to tell from 0, or too large for any double.
        const bool tiny =
            text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
        number = tiny ? 0.0 : (text.front() == '-' ? -HUGE_VAL : HUGE_VAL);
    }
    return number;
}

// Cut towards zero and held at the 32-bit limits.
int32_t ClampedInt(double number) {
    // The limits are tested before the cast because converting a double outside the range of
    // int32_t is undefined. The number must not be NaN, which would pass both tests; WholeReal
    // refuses it. For example, 3000000000 becomes 2147483647 and -3.7 becomes -3.
    if (number >= static_cast<double>(kMaxInt)) {
        return kMaxInt;
    }
    if (number <= static_cast<double>(kMinInt)) {
        return kMinInt;
    }
    return static_cast<int32_t>(std::trunc(number));
}

// The number a stored value holds: an integer, or text that is one (a value typed in by hand,
// a real, an integer beyond 32 bits), held at the 32-bit limits. Nothing for other text.
std::optional<int32_t> AsNumber(const engine::KeyValueStore::Value& value) {
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        return *number;
    }
    // Whatever is not an int32_t is taken to be a string; std::get would throw for a further kind
    // of value.
    const std::optional<double> number = WholeReal(NumberText(std::get<std::string>(value)));
    if (!number) {
        return std::nullopt;
    }
    return ClampedInt(*number);
}
}  // namespace

// Looked up at each use, so no method here keeps a reference to a store from one call to the next.
engine::KeyValueStore& SaveScore::Store() {
    return engine::Store::Current();
}

void SaveScore::OnEnable() {
    EventSystem::Instance().AddListener(EventDelegate(this, &SaveScore::HandleSettingsEvent));
}

void SaveScore::OnDisable() {
    // Removal passes a fresh delegate, so it has to name the same object and method as the one
    // added in OnEnable.
    EventSystem::Instance().RemoveListener(EventDelegate(this, &SaveScore::HandleSettingsEvent));
}

void SaveScore::SetDisableAds(bool value) {
    disableAds = value;
    // Flags are stored as 1 or 0, and Load_Game takes only 1 as true.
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

void SaveScore::AddMoney(int32_t amount) {
    // Adding 100 to 2147483600 gives 2147483647 instead of wrapping round to a negative amount.
    SetMoney(SaturatingAdd(money, amount));
}

int32_t SaveScore::SaturatingAdd(int32_t a, int32_t b) {
    // Widening one operand makes the whole addition 64-bit, where the sum of two 32-bit values
    // always fits; the clamp then makes the cast back lossless.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, kMinInt, kMaxInt));
}

// Keep the result in a named variable: a discarded temporary would end the batch before the writes
// that follow.
engine::StoreBatch SaveScore::Batch() {
    return Store().Batch();
}

void SaveScore::SetMusicVolume(int32_t value) {
    musicVolume = value;
    Store().SetInt(kMusicVolume, value);
}

void SaveScore::SetSoundEffectsVolume(int32_t value) {
    soundEffectsVolume = value;
    Store().SetInt(kSoundVolume, value);
}

// The drawing follows the setting: high draws shadows, far and with every particle; low is for
// weak machines.
void SaveScore::ApplyQuality() const {
    // Every index above 0 means high, the same threshold Load_Game uses for qualityHigh.
    engine::RenderQuality::SetFromSettings(qualityIndex > 0 ? engine::RenderQuality::Level::High
                                                            : engine::RenderQuality::Level::Low);
}

void SaveScore::SetQualityIndex(int32_t value) {
    qualityIndex = value;
    Store().SetInt(kQualityIndex, value);
    // Comes after the assignment because ApplyQuality reads the member, not the argument.
    ApplyQuality();
}

void SaveScore::SetSteeringControl(SteeringControl value) {
    // An enum can carry a number that is none of its choices, for instance after a cast. The
    // checked member is what gets stored, so an unknown choice passed in here never reaches the
    // save.
    steeringControl =
        IsSteeringControl(static_cast<int32_t>(value)) ? value : SteeringControl::Arrows;
    Store().SetInt(kSteeringControl, static_cast<int32_t>(steeringControl));
}

void SaveScore::SetSteeringSensitivity(int32_t percent) {
    // The store receives the corrected percentage, not the argument, so member and save agree.
    steeringSensitivity = SteeringInput::CheckedSensitivity(percent);
    Store().SetInt(kSteeringSensitivity, steeringSensitivity);
}

void SaveScore::Initialize() {
    // LoadInt adds to this set and the launch count below consults it, so keys from an earlier
    // load must go first.
    unreadableKeys.clear();
    // Only an empty store is a first launch: a save that lost one key keeps everything else.
    if (!Store().Entries().empty()) {
        // Has to precede Load_Game, which uses the current askForRating and disableAds as
        // fallbacks: without their keys they load as true and false.
        reset_variables();
        Load_Game();
        engine::Log::Info("Save Exist");
    } else {
        engine::Log::Info("Creating Save");
        Reset_Save();
    }
    // A fresh save counts from 0, so the first launch becomes 1; at the 32-bit maximum the count
    // stays there.
    const int32_t logins = SaturatingAdd(amountOfLogins, 1);
    if (unreadableKeys.contains(kAmountOfLogins)) {
        amountOfLogins = logins;  // the stored value stays for a person to look at
    } else {
        SetAmountOfLogins(logins);
    }
}

int32_t SaveScore::LoadInt(const char* key, int32_t fallback) {
    const std::optional<engine::KeyValueStore::Value> value = Store().Find(key);
    if (!value) {
        return fallback;
    }
    if (const std::optional<int32_t> number = AsNumber(*value)) {
        return *number;
    }
    // AsNumber returns a number for any stored integer, so only text gets this far and the
    // std::get below cannot throw. The warning gives the length of the text, not the text itself:
    // "abc" is reported as 3 bytes.
    unreadableKeys.insert(key);
    engine::Log::Warning(std::string("Saved ") + key + " holds " +
                         std::to_string(std::get<std::string>(*value).size()) +
                         " bytes of text that are not a number; using " + std::to_string(fallback) +
                         " and leaving the saved value as it is");
    return fallback;
}

// Assigns the members directly instead of calling the setters, so loading raises no
// ChangeMoneyEvent and does not write these values back.
void SaveScore::Load_Game() {
    // A missing value gets what a fresh save would hold.
    money = LoadInt(kMoney, 0);
    amountOfLogins = LoadInt(kAmountOfLogins, 0);
    soundEffectsVolume = LoadInt(kSoundVolume, 1);
    // The on/off switches have no keys of their own; they follow from the stored volume, so 0
    // loads as off and 1 as on.
    soundsEffectsOn = soundEffectsVolume > 0;
    musicVolume = LoadInt(kMusicVolume, 1);
    musicOn = musicVolume > 0;
    qualityIndex = LoadInt(kQualityIndex, 1);
    qualityHigh = qualityIndex > 0;
    // Needed because qualityIndex was assigned without SetQualityIndex, which otherwise passes the
    // level on to the renderer.
    ApplyQuality();
    // The fallback is the member's present value turned into 1 or 0, so a missing key leaves the
    // flag unchanged. A stored 2 would load as false.
    askForRating = LoadInt(kAskForRating, askForRating ? 1 : 0) == 1;
    disableAds = LoadInt(kDisableAds, disableAds ? 1 : 0) == 1;
    likedOnFaceBook = LoadInt(kLikedOnFaceBook, likedOnFaceBook ? 1 : 0) == 1;
    LoadSteering();
    engine::KeyValueStore& store = Store();
    // The progress strings are passed on as they are; reading them is left to the managers.
    GameManager::Instance()->SetLevelPackSaveData(store.GetString(kLevelSaveData));
    CustomizationManager::Instance()->SetCustomizationsSaveData(
        store.GetString(kCustomizationSaveData));
    MissionManager::Instance()->SetMissionManagerSaveData(store.GetString(kMissionSaveData));
}

void SaveScore::LoadSteering() {
    // Loaded as a plain integer so that it can be checked before it is cast to the enum.
    const int32_t control =
        LoadInt(kSteeringControl, static_cast<int32_t>(SteeringControl::Arrows));
    steeringControl = IsSteeringControl(control) ? static_cast<SteeringControl>(control)
                                                 : SteeringControl::Arrows;
    if (!IsSteeringControl(control)) {
        engine::Log::Warning("Saved " + std::string(kSteeringControl) + " is " +
                             std::to_string(control) + ", which is no steering choice; using " +
                             ToString(steeringControl));
    }
    const int32_t sensitivity = LoadInt(kSteeringSensitivity, SteeringInput::kDefaultSensitivity);
    steeringSensitivity = SteeringInput::CheckedSensitivity(sensitivity);
    // A difference means that CheckedSensitivity had to correct the loaded number. Only the member
    // takes the correction.
    if (steeringSensitivity != sensitivity) {
        engine::Log::Warning(
            "Saved " + std::string(kSteeringSensitivity) + " is " + std::to_string(sensitivity) +
            ", which the settings do not offer; using " + std::to_string(steeringSensitivity));
    }
}

// Touches members only, never the store; Initialize depends on this, since it calls this just
// before reading the save.
void SaveScore::reset_variables() {
    engine::Log::Info("RESETTING VARS");
    amountOfLogins = 0;
    askForRating = true;
    money = 0;
    disableAds = false;
    musicVolume = 1;
    soundEffectsVolume = 1;
    steeringControl = SteeringControl::Arrows;
    steeringSensitivity = SteeringInput::kDefaultSensitivity;
}

void SaveScore::Reset_Save() {
    // Erasing and the fresh values are one change: a kill in between must not leave an empty
    // or half-written save.
    engine::StoreBatch batch = Batch();
    Store().DeleteAll();
    // Money and the steering settings are reset in memory but get no key here. The next load finds
    // them missing and falls back to the same values: 0, arrows and the default sensitivity.
    reset_variables();
    SetSoundEffectsVolume(1);
    SetMusicVolume(1);
    SetQualityIndex(1);
    SetDisableAds(false);
    SetAskForRating(true);
    SetLikedOnFaceBook(false);
    // Both strings are written before Commit, so they belong to the same change as the erasing.
    SaveCustomizationData();
    SaveLevelData();
    batch.Commit();
}

// Stores the progress as GameManager holds it at this moment, so call it after the change that is
// to be kept.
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

// Each case updates the switch first and then derives the number to store from it. Turning music
// off makes musicOn false, which stores volume 0, and the next Load_Game reads that as off again.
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
            // Going through SetQualityIndex also applies the new level to the drawing at once, not
            // just to the save.
            SetQualityIndex(qualityHigh ? 1 : 0);
            break;
        // Other kinds of setting change nothing here and write nothing.
        default:
            break;
    }
}
