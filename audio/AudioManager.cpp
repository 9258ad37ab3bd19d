#include "audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "flow/SaveScore.h"

void AudioManager::PlaySound(engine::AudioSource* source, TypeOfSound kind, float pitch,
                             float volume) {
    if (source == nullptr) {
        return;
    }
    SwitchVolumeAndPitch(source, kind, pitch, volume);
    source->Play();
    ++sourcesPlayed;
}

void AudioManager::SwitchVolumeAndPitch(engine::AudioSource* source, TypeOfSound kind, float pitch,
                                        float volume) {
    if (source == nullptr) {
        return;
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
