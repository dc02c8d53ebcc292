#pragma once

#include "base/Signal.h"

#include <cstdint>
#include <string>

namespace Pipstone {

class SoundOutput;

/// A sound: a WAV file below the asset folder, such as "sounds/Coins.wav".
struct AudioClip {
    std::string Path;

    explicit operator bool() const { return !Path.empty(); }
    bool operator==(const AudioClip&) const = default;
};

/// Plays one clip at a time. In a run without sound, or while the sound server is away, it keeps its state and stays
/// silent.
class AudioSource {
public:
    explicit AudioSource(AudioClip clip = {});
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource();

    /// Plays a clip to its end, over whatever else is playing.
    static void PlayOnce(const AudioClip& clip);
    /// Raised whenever a clip starts, heard or not.
    static Signal<const AudioClip&>& Started();

    void SetClip(AudioClip clip);
    void SetLoop(bool loop) { m_Loop = loop; }
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);

    /// Plays from the start.
    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    AudioClip m_Clip;
    float m_Volume = 1;
    bool m_Loop = false;
    bool m_Started = false;
    /// Where this source sounds, and its voice there, or 0. The output outlasts every run.
    SoundOutput* m_Output = nullptr;
    std::uint64_t m_Voice = 0;
};

} // namespace Pipstone
