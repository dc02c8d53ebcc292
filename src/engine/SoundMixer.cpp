/*
 * Adds up to sixteen clips into one stream of 16-bit samples. The game starts and steers voices by
 * number while the output's thread calls `Mix`, and one mutex guards the table that they share. A
 * slot whose `Id` is 0 is idle. Numbers only rise and are not reused, so one kept after its voice
 * has ended finds nothing and does no harm to the slot's next user.
 */
#include "engine/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace Pipstone {

SoundMixer::Voice SoundMixer::Start(std::shared_ptr<const ClipSamples> clip, float volume, bool loop)
{
    // `Mix` relies on this: a loop of an empty clip would wrap to 0 and read past the end.
    if (!clip || clip->empty()) {
        return 0;
    }
    const std::scoped_lock lock(m_Mutex);
    // The slot may still be playing an effect, which is then cut off. With a loop in every slot
    // there is none to take.
    Playing* voice = loop || m_Heard ? Free() : nullptr;
    if (!voice) {
        return 0;
    }
    *voice = {.Id = m_NextVoice++, .Clip = std::move(clip), .Volume = volume, .Loop = loop};
    return voice->Id;
}

void SoundMixer::SetVolume(Voice voice, float volume)
{
    const std::scoped_lock lock(m_Mutex);
    if (Playing* playing = Find(voice)) {
        playing->Volume = volume;
    }
}

void SoundMixer::Stop(Voice voice)
{
    const std::scoped_lock lock(m_Mutex);
    if (Playing* playing = Find(voice)) {
        *playing = {};
    }
}

bool SoundMixer::IsSounding(Voice voice) const
{
    const std::scoped_lock lock(m_Mutex);
    // Idle slots carry 0, so a search for 0 would find one.
    return voice != 0 && std::ranges::find(m_Voices, voice, &Playing::Id) != m_Voices.end();
}

void SoundMixer::SetHeard(bool heard)
{
    const std::scoped_lock lock(m_Mutex);
    m_Heard = heard;
    if (!heard) {
        for (Playing& voice : m_Voices) {
            if (!voice.Loop) {
                voice = {};
            }
        }
    }
}

void SoundMixer::Mix(std::span<std::int16_t> output)
{
    const std::scoped_lock lock(m_Mutex);
    ++m_Mixes;
    m_Sums.assign(output.size(), 0);
    for (Playing& voice : m_Voices) {
        if (voice.Id == 0) {
            continue;
        }
        const ClipSamples& clip = *voice.Clip;
        for (std::int32_t& sum : m_Sums) {
            // Tested before reading, so a loop wraps within the buffer without a gap.
            if (voice.Position == clip.size()) {
                if (!voice.Loop) {
                    // This may free the clip that `clip` refers to, so the loop must be left at
                    // once.
                    voice = {};
                    break;
                }
                voice.Position = 0;
            }
            sum += static_cast<std::int32_t>(std::lround(clip[voice.Position++] * voice.Volume));
        }
    }
    // Two samples of 20000 sum to 40000 and are cut to 32767, where a plain conversion would wrap
    // to a negative value.
    std::ranges::transform(m_Sums, output.begin(),
                           [](std::int32_t sum) { return static_cast<std::int16_t>(std::clamp(sum, -32768, 32767)); });
}

std::uint64_t SoundMixer::Mixes() const
{
    const std::scoped_lock lock(m_Mutex);
    return m_Mixes;
}

// The caller must hold the mutex, here and in `Free`, and use the pointer only while it does.
SoundMixer::Playing* SoundMixer::Find(Voice voice)
{
    const auto found = std::ranges::find(m_Voices, voice, &Playing::Id);
    return voice != 0 && found != m_Voices.end() ? &*found : nullptr;
}

SoundMixer::Playing* SoundMixer::Free()
{
    const auto idle = std::ranges::find(m_Voices, Voice{0}, &Playing::Id);
    if (idle != m_Voices.end()) {
        return &*idle;
    }
    Playing* oldest = nullptr;
    for (Playing& voice : m_Voices) {
        // The lowest number started first: with a loop 3 and effects 5 and 9, the 5 gives way.
        if (!voice.Loop && (!oldest || voice.Id < oldest->Id)) {
            oldest = &voice;
        }
    }
    return oldest;
}

} // namespace Pipstone
