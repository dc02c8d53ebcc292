#include "engine/AudioSource.h"

#include "base/Folders.h"
#include "base/PerRun.h"
#include "engine/qt/Conversions.h"
#include "engine/qt/Stage.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

#include <algorithm>

namespace Pipstone {
namespace {

struct AudioState {
    bool IsAudible = Stage::Get().HasWindow() && !QMediaDevices::defaultAudioOutput().isNull();
    std::vector<std::unique_ptr<AudioSource>> Voices;
    Signal<const AudioClip&> Started;
};

} // namespace

AudioSource::AudioSource(AudioClip clip) : m_Clip(std::move(clip)) {}

AudioSource::~AudioSource() = default;

void AudioSource::PlayOnce(const AudioClip& clip)
{
    // A voice keeps its clip loaded, so the same sound starts at once the next time.
    auto& voices = PerRun<AudioState>().Voices;
    const auto idle = std::find_if(voices.begin(), voices.end(),
                                   [&](const auto& voice) { return voice->m_Clip == clip && !voice->IsPlaying(); });
    (idle != voices.end() ? *idle : voices.emplace_back(std::make_unique<AudioSource>(clip)))->Play();
}

Signal<const AudioClip&>& AudioSource::Started()
{
    return PerRun<AudioState>().Started;
}

void AudioSource::SetClip(AudioClip clip)
{
    Stop();
    m_Effect.reset();
    m_Clip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0F, 1.0F);
    if (m_Effect) {
        m_Effect->setVolume(m_Volume);
    }
}

void AudioSource::Play()
{
    if (!m_Clip) {
        return;
    }
    m_Started = true;
    Started().Emit(m_Clip);
    if (!PerRun<AudioState>().IsAudible) {
        return;
    }
    if (!m_Effect) {
        m_Effect = std::make_unique<QSoundEffect>();
        m_Effect->setSource(QUrl::fromLocalFile(ToQt(AssetPath(m_Clip.Path))));
    }
    m_Effect->stop();
    m_Effect->setLoopCount(m_Loop ? QSoundEffect::Infinite : 1);
    m_Effect->setVolume(m_Volume);
    m_Effect->play();
}

void AudioSource::Stop()
{
    m_Started = false;
    if (m_Effect) {
        m_Effect->stop();
    }
}

bool AudioSource::IsPlaying() const
{
    return m_Started && (m_Loop || (m_Effect && m_Effect->isPlaying()));
}

} // namespace Pipstone
