#include "audio/AudioManager.h"

#include "core/UtilityFunctions.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/random/Random.h"
#include "flow/SaveScore.h"

AudioManager::AudioInfo::AudioInfo(engine::AudioSource* source, TypeOfSound kind, float baseVolume)
    : myAudioSource(source), myTypeOfSound(kind), baseVolume(baseVolume) {}

void AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, TypeOfSound kind,
                             SoundBehavior behavior, float pitch, float volume) {
    if (!clip) {
        return;
    }
    SetSoundSourceAccordingToBehavior(GetSoundSourceAccordingToBehavior(clip, kind, behavior), kind,
                                      behavior, pitch, volume);
}

void AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, TypeOfSound kind,
                             SoundBehavior behavior) {
    if (!clip) {
        return;
    }
    engine::AudioSource* source = GetSoundSourceAccordingToBehavior(clip, kind, behavior);
    if (source != nullptr) {
        SetSoundSourceAccordingToBehavior(source, kind, behavior, source->pitch,
                                          BaseVolumeOf(source));
    }
}

void AudioManager::PlaySoundChangePitch(const std::shared_ptr<engine::AudioClip>& clip,
                                        TypeOfSound kind, SoundBehavior behavior, float pitch) {
    if (!clip) {
        return;
    }
    engine::AudioSource* source = GetSoundSourceAccordingToBehavior(clip, kind, behavior);
    if (source != nullptr) {
        SetSoundSourceAccordingToBehavior(source, kind, behavior, pitch, BaseVolumeOf(source));
    }
}

void AudioManager::PlaySoundChangeVolume(const std::shared_ptr<engine::AudioClip>& clip,
                                         TypeOfSound kind, SoundBehavior behavior, float volume) {
    if (!clip) {
        return;
    }
    engine::AudioSource* source = GetSoundSourceAccordingToBehavior(clip, kind, behavior);
    if (source != nullptr) {
        SetSoundSourceAccordingToBehavior(source, kind, behavior, source->pitch, volume);
    }
}

void AudioManager::PlaySound(engine::AudioSource* source, TypeOfSound kind, float pitch,
                             float volume) {
    if (source == nullptr) {
        return;
    }
    SwitchVolumeAndPitch(source, kind, pitch, volume);
    source->Play();
    ++sourcesPlayed;
}

engine::AudioSource* AudioManager::GetUniqueSound(const std::shared_ptr<engine::AudioClip>& clip,
                                                  TypeOfSound kind) {
    return MakeSound(clip, kind, true);
}

engine::AudioSource* AudioManager::GetOrMakeSound(const std::shared_ptr<engine::AudioClip>& clip,
                                                  TypeOfSound kind) {
    engine::AudioSource* own = GetUniqueSound(clip, kind);
    if (own == nullptr || !own->isPlaying()) {
        return own;
    }
    engine::AudioSource* silent = nullptr;
    for (const AudioInfo& info : myBackupAudioSources) {
        engine::AudioSource* source = info.MyAudioSource();
        if (source != nullptr && !source->isPlaying()) {
            source->clip = clip;
            silent = source;
        }
    }
    return silent != nullptr ? silent : MakeSound(clip, kind, false);
}

engine::AudioSource* AudioManager::MakeSound(const std::shared_ptr<engine::AudioClip>& clip,
                                             TypeOfSound kind, bool unique) {
    if (!clip) {
        return nullptr;
    }
    if (!unique) {
        engine::AudioSource* source = CreateSource(clip);
        myBackupAudioSources.emplace_back(source, kind);
        return source;
    }
    auto found = uniqueAudioSources.find(clip);
    if (found == uniqueAudioSources.end()) {
        engine::AudioSource* source = CreateSource(clip);
        uniqueAudioSources.emplace(clip, AudioInfo(source, kind));
        return source;
    }
    if (found->second.MyAudioSource() == nullptr) {
        // Only a caller destroying our component gets here; the clip gets a fresh source.
        found->second = AudioInfo(CreateSource(clip), kind);
    }
    return found->second.MyAudioSource();
}

engine::AudioSource* AudioManager::MakeSound(const std::shared_ptr<engine::AudioClip>& clip,
                                             TypeOfSound kind, bool unique, float pitch,
                                             float volume) {
    engine::AudioSource* source = MakeSound(clip, kind, unique);
    if (source != nullptr) {
        source->pitch = pitch;
        source->volume = volume;
        FindInfo(source)->SetBaseVolume(volume);
    }
    return source;
}

engine::AudioSource* AudioManager::GetSound(const std::shared_ptr<engine::AudioClip>& clip) const {
    if (!clip) {
        return nullptr;
    }
    if (auto found = uniqueAudioSources.find(clip); found != uniqueAudioSources.end()) {
        if (engine::AudioSource* source = found->second.MyAudioSource()) {
            return source;
        }
    }
    for (const AudioInfo& info : myBackupAudioSources) {
        engine::AudioSource* source = info.MyAudioSource();
        if (source != nullptr && source->clip == clip) {
            return source;
        }
    }
    return nullptr;
}

engine::AudioSource* AudioManager::GetSoundSourceAccordingToBehavior(
    const std::shared_ptr<engine::AudioClip>& clip, TypeOfSound kind, SoundBehavior behavior) {
    switch (behavior) {
        case SoundBehavior::Interrupt_Same_Sound:
        case SoundBehavior::Ignore_If_Same_Sound_Is_Playing:
            return GetUniqueSound(clip, kind);
        case SoundBehavior::Make_Duplicate_Sound:
            return GetOrMakeSound(clip, kind);
        case SoundBehavior::Setup_Dont_Play_Sound:
        default:
            return nullptr;
    }
}

void AudioManager::SetSoundSourceAccordingToBehavior(engine::AudioSource* source, TypeOfSound kind,
                                                     SoundBehavior behavior, float pitch,
                                                     float volume) {
    if (source == nullptr) {
        return;
    }
    switch (behavior) {
        case SoundBehavior::Interrupt_Same_Sound:
            source->Stop();
            Play(source, kind, pitch, volume);
            break;
        case SoundBehavior::Make_Duplicate_Sound:
            Play(source, kind, pitch, volume);
            break;
        case SoundBehavior::Ignore_If_Same_Sound_Is_Playing:
            if (source->isPlaying()) {
                SwitchVolumeAndPitch(source, kind, pitch, volume);
            } else {
                Play(source, kind, pitch, volume);
            }
            break;
        case SoundBehavior::Setup_Dont_Play_Sound:
        default:
            break;
    }
}

void AudioManager::SwitchVolumeAndPitch(engine::AudioSource* source, TypeOfSound kind, float pitch,
                                        float volume) {
    if (source == nullptr) {
        return;
    }
    // A pooled source remembers what it was last asked for, so a later change of the setting
    // rescales that rather than the already scaled volume.
    if (AudioInfo* info = FindInfo(source)) {
        info->SetMyTypeOfSound(kind);
        info->SetBaseVolume(volume);
    }
    // The saved settings are 0 (off) or 1 (on) and scale the caller's volume.
    float effective = volume;
    if (kind == TypeOfSound::SoundEffect) {
        effective = volume * static_cast<float>(SaveScore::Instance()->SoundEffectsVolume());
    } else if (kind == TypeOfSound::Music) {
        effective = volume * static_cast<float>(SaveScore::Instance()->MusicVolume());
    }
    if (source->volume != effective) {
        source->volume = effective;
    }
    if (source->pitch != pitch) {
        source->pitch = pitch;
    }
}

void AudioManager::AdjustVolumeSources() {
    auto adjust = [this](const AudioInfo& info) {
        engine::AudioSource* source = info.MyAudioSource();
        if (source != nullptr && info.MyTypeOfSound() != TypeOfSound::None) {
            SwitchVolumeAndPitch(source, info.MyTypeOfSound(), source->pitch, info.BaseVolume());
        }
    };
    for (const auto& [clip, info] : uniqueAudioSources) {
        adjust(info);
    }
    for (const AudioInfo& info : myBackupAudioSources) {
        adjust(info);
    }
}

void AudioManager::PlayLevelCompleteSound() {
    ++levelCompletesPlayed;
    PlaySound(levelCompleteSound, TypeOfSound::SoundEffect, SoundBehavior::Interrupt_Same_Sound,
              1.0f, 1.0f);
}

// Without a clip nothing is drawn either, so a game without sounds keeps its random sequence.
void AudioManager::PlayClickSound() {
    ++clicksPlayed;
    if (buttonSounds.empty()) {
        return;
    }
    const float pitch = engine::Random::Range(0.9f, 1.1f);
    const float volume = engine::Random::Range(0.9f, 1.0f);
    const auto& clip = buttonSounds[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(buttonSounds.size())))];
    PlaySound(clip, TypeOfSound::SoundEffect, SoundBehavior::Make_Duplicate_Sound, pitch, volume);
}

void AudioManager::PlayBuySound() {
    ++buysPlayed;
    if (!buySound) {
        return;
    }
    const float pitch = engine::Random::Range(0.98f, 1.02f);
    const float volume = engine::Random::Range(0.9f, 1.0f);
    PlaySound(buySound, TypeOfSound::SoundEffect, SoundBehavior::Make_Duplicate_Sound, pitch,
              volume);
}

void AudioManager::PlayAudienceScreamSound() {
    ++screamsPlayed;
    if (!audienceScreamSound) {
        return;
    }
    const float pitch = engine::Random::Range(0.95f, 1.05f);
    const float volume = engine::Random::Range(0.7f, 0.8f);
    PlaySound(audienceScreamSound, TypeOfSound::SoundEffect,
              SoundBehavior::Ignore_If_Same_Sound_Is_Playing, pitch, volume);
}

void AudioManager::Update() {
    FollowVolumeSettings();
    PlayCurrentSong();
}

engine::AudioSource* AudioManager::CreateSource(const std::shared_ptr<engine::AudioClip>& clip) {
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = clip;
    source->pitch = 1.0f;
    source->volume = 1.0f;
    source->loop = false;
    // Interface sounds and music are heard the same wherever the camera is.
    source->spatial = false;
    return source;
}

AudioManager::AudioInfo* AudioManager::FindInfo(const engine::AudioSource* source) {
    for (auto& [clip, info] : uniqueAudioSources) {
        if (info.MyAudioSource() == source) {
            return &info;
        }
    }
    for (AudioInfo& info : myBackupAudioSources) {
        if (info.MyAudioSource() == source) {
            return &info;
        }
    }
    return nullptr;
}

void AudioManager::Play(engine::AudioSource* source, TypeOfSound kind, float pitch, float volume) {
    SwitchVolumeAndPitch(source, kind, pitch, volume);
    source->Play();
}

// The scaled volume of a source set to 0 by a setting that is off would otherwise become its new
// base, and the sound would stay silent once the setting is on again.
float AudioManager::BaseVolumeOf(engine::AudioSource* source) {
    const AudioInfo* info = FindInfo(source);
    return info != nullptr ? info->BaseVolume() : source->volume;
}

bool AudioManager::HasSources() const {
    return !uniqueAudioSources.empty() || !myBackupAudioSources.empty();
}

// Compared every frame so that a switched setting reaches sounds already playing at once.
void AudioManager::FollowVolumeSettings() {
    if (!HasSources()) {
        return;
    }
    const SaveScore* save = SaveScore::Instance();
    const int32_t effects = save->SoundEffectsVolume();
    const int32_t music = save->MusicVolume();
    if (effects != appliedSoundEffectsVolume || music != appliedMusicVolume) {
        appliedSoundEffectsVolume = effects;
        appliedMusicVolume = music;
        AdjustVolumeSources();
    }
}

void AudioManager::PlayCurrentSong() {
    const bool inGame = UtilityFunctions::IsInGame();
    const std::shared_ptr<engine::AudioClip>& current = inGame ? gameSong : menuSong;
    const std::shared_ptr<engine::AudioClip>& other = inGame ? menuSong : gameSong;
    // A silent song starts over; a sounding one only takes the current music setting.
    PlaySoundChangeVolume(current, TypeOfSound::Music,
                          SoundBehavior::Ignore_If_Same_Sound_Is_Playing, kMusicVolume);
    if (menuSong != gameSong && other) {
        if (engine::AudioSource* source = GetSound(other)) {
            source->Stop();
        }
    }
}
