/*
 * Turns requests to play a clip into voices of the shared mixer, and announces every start through
 * one signal per run. A source holds at most one voice: Play and SetClip stop the old one first,
 * and so does the destructor. The output is null in a run that is not audible, and then only the
 * state and the signal change.
 */
#include "engine/AudioSource.h"

#include "base/PerRun.h"
#include "engine/Application.h"
#include "engine/SoundOutput.h"

#include <algorithm>
#include <utility>

namespace Pipstone {
namespace {

struct AudioState {
    /// The output, for a run that makes sound.
    SoundOutput* Output = Application::Options().Audible ? &SoundOutput::Get() : nullptr;
    Signal<const AudioClip&> Started;
};

SoundOutput* Output()
{
    return PerRun<AudioState>().Output;
}

} // namespace

AudioSource::AudioSource(AudioClip clip) : m_Clip(std::move(clip)) {}

AudioSource::~AudioSource()
{
    Stop();
}

void AudioSource::PlayOnce(const AudioClip& clip)
{
    if (!clip) {
        return;
    }
    // Emitted before the output is looked up, so listeners also hear of clips in a silent run.
    Started().Emit(clip);
    if (SoundOutput* output = Output()) {
        output->Mixer().Start(output->Load(clip.Path), 1, false);
    }
}

Signal<const AudioClip&>& AudioSource::Started()
{
    return PerRun<AudioState>().Started;
}

void AudioSource::SetClip(AudioClip clip)
{
    Stop();
    m_Clip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0F, 1.0F);
    if (m_Voice != 0) {
        m_Output->Mixer().SetVolume(m_Voice, m_Volume);
    }
}

void AudioSource::Play()
{
    if (!m_Clip) {
        return;
    }
    // Stop clears m_Started, so it has to run before the flag is set.
    Stop();
    m_Started = true;
    Started().Emit(m_Clip);
    m_Output = Output();
    if (m_Output) {
        m_Voice = m_Output->Mixer().Start(m_Output->Load(m_Clip.Path), m_Volume, m_Loop);
    }
}

void AudioSource::Stop()
{
    m_Started = false;
    if (m_Voice != 0) {
        // A voice other than 0 exists only after Play has set m_Output, which is why the pointer
        // needs no test here.
        m_Output->Mixer().Stop(std::exchange(m_Voice, 0));
    }
}

bool AudioSource::IsPlaying() const
{
    // A looping source counts as playing from Play to Stop even without a voice. A clip that plays
    // once needs a voice that still sounds, so in a silent run this is false at once.
    return m_Started && (m_Loop || (m_Voice != 0 && m_Output->Mixer().IsSounding(m_Voice)));
}

} // namespace Pipstone
