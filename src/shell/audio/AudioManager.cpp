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
        Music.SetLoop(true);
        TickLoop.SetLoop(true);
    }

    void SetMusicVolume(float volume)
    {
        Fade.CancelAll();
        Music.SetVolume(volume);
    }

    Task<> FadeMusic(float to)
    {
        co_await Tween::To(Music.Volume(), to, FadeTime, [this](float volume) { Music.SetVolume(volume); });
    }

    AudioSource Music{ClipNamed("Music")};
    AudioSource TickLoop{ClipNamed("TickLoop")};
    bool IsMusicWanted = true;
    bool WasAudibleBeforeAd = false;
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
        AudioSource::PlayOnce(ClipNamed(EnumName(type)));
    }
}

float AudioManager::MusicVolume()
{
    return PerRun<Mixer>().Music.Volume();
}

bool AudioManager::IsTicking()
{
    return PerRun<Mixer>().TickLoop.IsPlaying();
}

void AudioManager::ToggleTicking(bool active)
{
    AudioSource& tickLoop = PerRun<Mixer>().TickLoop;
    tickLoop.Stop();
    if (active && Hawk::SoundEffects()) {
        tickLoop.Play();
    }
}

void AudioManager::OnSettingsChanged()
{
    auto& mixer = PerRun<Mixer>();
    if (mixer.IsMusicWanted) {
        mixer.SetMusicVolume(Hawk::BackgroundAudio() ? DefaultBackVolume : 0);
        if (Hawk::BackgroundAudio() && !mixer.Music.IsPlaying()) {
            mixer.Music.Play();
        }
    }
    mixer.TickLoop.SetVolume(Hawk::SoundEffects() ? DefaultBackVolume : 0);
}

void AudioManager::OnAdStart()
{
    auto& mixer = PerRun<Mixer>();
    mixer.WasAudibleBeforeAd = mixer.IsMusicWanted && Hawk::BackgroundAudio();
    if (mixer.WasAudibleBeforeAd) {
        mixer.SetMusicVolume(0);
    }
}

void AudioManager::OnAdFinished()
{
    auto& mixer = PerRun<Mixer>();
    if (std::exchange(mixer.WasAudibleBeforeAd, false)) {
        mixer.SetMusicVolume(DefaultBackVolume);
    }
}

void AudioManager::ToggleBackgroundMusic(bool isActive)
{
    if (Hawk::BackgroundAudio()) {
        auto& mixer = PerRun<Mixer>();
        mixer.IsMusicWanted = isActive;
        mixer.Fade.CancelAll();
        mixer.Fade.Run(mixer.FadeMusic(isActive ? DefaultBackVolume : 0));
    }
}

} // namespace Pipstone
