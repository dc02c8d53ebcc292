/*
 * Plays an object's clip on request or as it appears, checking the effects setting each time.
 */
#include "shell/audio/AudioEffect.h"

#include "config/Hawk.h"

namespace Pipstone {

PIPSTONE_COMPONENT(AudioEffect);

void AudioEffect::OnEnable()
{
    if (m_PlayOnEnable) {
        PlayAudio();
    }
}

void AudioEffect::PlayAudio()
{
    if (m_AudioClip && Hawk::SoundEffects()) {
        m_AudioSource.Play();
    }
}

} // namespace Pipstone
