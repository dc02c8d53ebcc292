/*
 * Plays effects, the tick loop and the background music according to the player's settings. The
 * looping sources and the music state live in a Mixer, which the static methods share through
 * PerRun. Music is silenced by its volume and not stopped, so it is still running when the volume
 * returns.
 */
#include "shell/audio/AudioManager.h"

#include "base/EnumNames.h"
#include "base/PerRun.h"
#include "base/Task.h"
#include "config/Hawk.h"
#include "engine/AudioSource.h"
#include "engine/Tween.h"

namespace Pipstone {
namespace {

constexpr float DefaultBackVolume = 0.4F;
constexpr Seconds FadeTime = 0.5s;

AudioClip ClipNamed(const std::string& name)
{
    return {"sounds/" + name + ".wav"};
}

struct Mixer {
    Mixer()
    {
        BackAudioSource.SetLoop(true);
        TickLoopAudioSource.SetLoop(true);
    }

    void SetMusicVolume(float volume)
    {
        // A fade still running would overwrite the new volume.
        Fade.CancelAll();
        BackAudioSource.SetVolume(volume);
    }

    Task<> FadeMusic(float to)
    {
        // Starting from the current volume lets a fade turn round halfway without a jump.
        co_await Tween::To(BackAudioSource.Volume(), to, FadeTime,
                           [this](float volume) { BackAudioSource.SetVolume(volume); });
    }

    AudioSource BackAudioSource{ClipNamed("Music")};
    AudioSource TickLoopAudioSource{ClipNamed("TickLoop")};
    /// Whether the game wants music just now. The player's own switch is the setting.
    bool BackMusicState = true;
    bool AudioBeforeAd = false;
    TaskScope Fade;
};

} // namespace

void AudioManager::Initialize()
{
    OnSettingsChanged();
}

void AudioManager::PlayClip(AudioType type)
{
    if (Hawk::SoundEffects()) {
        // The enumerator's name is also that of the sound file, so the two must be renamed
        // together.
        AudioSource::PlayOnce(ClipNamed(EnumName(type)));
    }
}

float AudioManager::MusicVolume()
{
    return PerRun<Mixer>().BackAudioSource.Volume();
}

bool AudioManager::IsTicking()
{
    return PerRun<Mixer>().TickLoopAudioSource.IsPlaying();
}

void AudioManager::ToggleTicking(bool active)
{
    AudioSource& tickLoop = PerRun<Mixer>().TickLoopAudioSource;
    // Stopped in either case, so switching on again restarts the loop, and switching off works
    // with effects disabled.
    tickLoop.Stop();
    if (active && Hawk::SoundEffects()) {
        tickLoop.Play();
    }
}

void AudioManager::OnSettingsChanged()
{
    auto& mixer = PerRun<Mixer>();
    if (mixer.BackMusicState) {
        mixer.SetMusicVolume(Hawk::BackgroundAudio() ? DefaultBackVolume : 0);
        if (Hawk::BackgroundAudio() && !mixer.BackAudioSource.IsPlaying()) {
            mixer.BackAudioSource.Play();
        }
    }
    mixer.TickLoopAudioSource.SetVolume(Hawk::SoundEffects() ? DefaultBackVolume : 0);
}

void AudioManager::OnAdStart()
{
    auto& mixer = PerRun<Mixer>();
    // Notes whether there was music to silence, so that the end of the ad does not bring back
    // music that was off before it.
    mixer.AudioBeforeAd = mixer.BackMusicState && Hawk::BackgroundAudio();
    if (mixer.AudioBeforeAd) {
        mixer.SetMusicVolume(0);
    }
}

void AudioManager::OnAdFinished()
{
    auto& mixer = PerRun<Mixer>();
    // The flag is reset as it is read, so a second call changes nothing.
    if (std::exchange(mixer.AudioBeforeAd, false)) {
        mixer.SetMusicVolume(DefaultBackVolume);
    }
}

void AudioManager::ToggleBackgroundMusic(bool isActive)
{
    if (Hawk::BackgroundAudio()) {
        auto& mixer = PerRun<Mixer>();
        mixer.BackMusicState = isActive;
        // Otherwise an earlier fade would work against the new one.
        mixer.Fade.CancelAll();
        mixer.Fade.Run(mixer.FadeMusic(isActive ? DefaultBackVolume : 0));
    }
}

} // namespace Pipstone
