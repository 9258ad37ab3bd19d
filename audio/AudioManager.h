#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Ref.h"

namespace engine {
class AudioClip;
}

// The game's music and its interface and event sounds. Sources live on the manager's own object:
// one per clip, plus extra ones so that a clip can sound several times at once. The pool only
// grows, and it travels with the manager across scene loads.
class AudioManager : public Singleton<AudioManager> {
public:
    // Selects the volume setting that scales a sound; None is not scaled.
    enum class TypeOfSound { None = 0, SoundEffect = 1, Music = 2 };
    // What a request does when its clip is already sounding.
    enum class SoundBehavior {
        Setup_Dont_Play_Sound = 0,
        Interrupt_Same_Sound = 1,
        Ignore_If_Same_Sound_Is_Playing = 2,
        Make_Duplicate_Sound = 3,
    };

    // A source of the pool with its kind and the volume last asked of it before the setting
    // scaled it, so that a changed setting can be applied without losing that volume.
    class AudioInfo {
    public:
        AudioInfo(engine::AudioSource* source, TypeOfSound kind, float baseVolume = 1.0f);

        engine::AudioSource* MyAudioSource() const { return myAudioSource.Get(); }
        void SetMyAudioSource(engine::AudioSource* source) { myAudioSource = source; }
        TypeOfSound MyTypeOfSound() const { return myTypeOfSound; }
        void SetMyTypeOfSound(TypeOfSound kind) { myTypeOfSound = kind; }
        float BaseVolume() const { return baseVolume; }
        void SetBaseVolume(float volume) { baseVolume = volume; }

    private:
        engine::Ref<engine::AudioSource> myAudioSource;
        TypeOfSound myTypeOfSound;
        float baseVolume;
    };

    // Keyed by the clip itself: holding it keeps its address from being reused by another clip.
    using AudioSourceMap = std::unordered_map<std::shared_ptr<engine::AudioClip>, AudioInfo>;

    std::shared_ptr<engine::AudioClip> levelCompleteSound;
    std::shared_ptr<engine::AudioClip> audienceScreamSound;
    // One is picked at random for each click.
    std::vector<std::shared_ptr<engine::AudioClip>> buttonSounds;
    std::shared_ptr<engine::AudioClip> buySound;
    std::shared_ptr<engine::AudioClip> menuSong;
    std::shared_ptr<engine::AudioClip> gameSong;

    const AudioSourceMap& UniqueAudioSources() const { return uniqueAudioSources; }

    void Initialize() {}

    // Plays the clip with this pitch and base volume; an empty clip does nothing.
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, TypeOfSound kind,
                   SoundBehavior behavior, float pitch, float volume);
    // As above, keeping the chosen source's pitch and base volume.
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, TypeOfSound kind,
                   SoundBehavior behavior);
    // As above, keeping the chosen source's base volume.
    void PlaySoundChangePitch(const std::shared_ptr<engine::AudioClip>& clip, TypeOfSound kind,
                              SoundBehavior behavior, float pitch);
    // As above, keeping the chosen source's pitch.
    void PlaySoundChangeVolume(const std::shared_ptr<engine::AudioClip>& clip, TypeOfSound kind,
                               SoundBehavior behavior, float volume);
    // Plays a source the caller owns (a car's horn) with the kind's volume setting applied.
    void PlaySound(engine::AudioSource* source, TypeOfSound kind, float pitch, float volume);

    // The clip's own source, made on first use.
    engine::AudioSource* GetUniqueSound(const std::shared_ptr<engine::AudioClip>& clip,
                                        TypeOfSound kind);
    // A silent source for the clip: its own one, else a silent extra one, else a new extra one.
    engine::AudioSource* GetOrMakeSound(const std::shared_ptr<engine::AudioClip>& clip,
                                        TypeOfSound kind);
    // With `unique` the clip's own source (made when missing); otherwise always a new extra one.
    engine::AudioSource* MakeSound(const std::shared_ptr<engine::AudioClip>& clip, TypeOfSound kind,
                                   bool unique);
    // As above, then sets pitch and volume as given, without the volume setting.
    engine::AudioSource* MakeSound(const std::shared_ptr<engine::AudioClip>& clip, TypeOfSound kind,
                                   bool unique, float pitch, float volume);
    // The clip's own source, else an extra source now holding the clip, else nullptr.
    engine::AudioSource* GetSound(const std::shared_ptr<engine::AudioClip>& clip) const;

    // The source a request with this behaviour uses; nullptr for Setup_Dont_Play_Sound.
    engine::AudioSource* GetSoundSourceAccordingToBehavior(
        const std::shared_ptr<engine::AudioClip>& clip, TypeOfSound kind, SoundBehavior behavior);
    // Starts, restarts or only updates the source as the behaviour says.
    void SetSoundSourceAccordingToBehavior(engine::AudioSource* source, TypeOfSound kind,
                                           SoundBehavior behavior, float pitch, float volume);
    // Sets the pitch and the base volume scaled by the kind's setting; nothing for a missing
    // source.
    void SwitchVolumeAndPitch(engine::AudioSource* source, TypeOfSound kind, float pitch,
                              float volume);
    // Rescales every source of the pool by its kind's current setting.
    void AdjustVolumeSources();

    void PlayLevelCompleteSound();
    void PlayClickSound();
    void PlayBuySound();
    void PlayAudienceScreamSound();

    // Follows changed volume settings, then keeps the current scene's song playing.
    void Update() override;

    // Requests of each named sound, and caller-owned sources played, since creation.
    int ClicksPlayed() const { return clicksPlayed; }
    int ScreamsPlayed() const { return screamsPlayed; }
    int LevelCompletesPlayed() const { return levelCompletesPlayed; }
    int BuysPlayed() const { return buysPlayed; }
    int SourcesPlayed() const { return sourcesPlayed; }

private:
    static constexpr float kMusicVolume = 0.75f;

    engine::AudioSource* CreateSource(const std::shared_ptr<engine::AudioClip>& clip);
    AudioInfo* FindInfo(const engine::AudioSource* source);
    // Applies the base volume and pitch, then starts the source from the beginning.
    void Play(engine::AudioSource* source, TypeOfSound kind, float pitch, float volume);
    float BaseVolumeOf(engine::AudioSource* source);
    bool HasSources() const;
    void FollowVolumeSettings();
    void PlayCurrentSong();

    AudioSourceMap uniqueAudioSources;
    std::vector<AudioInfo> myBackupAudioSources;
    // The settings AdjustVolumeSources last applied; -1 before the first time.
    int32_t appliedSoundEffectsVolume = -1;
    int32_t appliedMusicVolume = -1;

    int clicksPlayed = 0;
    int screamsPlayed = 0;
    int levelCompletesPlayed = 0;
    int buysPlayed = 0;
    int sourcesPlayed = 0;
};
