#pragma once

#include "engine/SoundMixer.h"

#include <string>

namespace Pipstone {

/// The game's one stream to the sound server, which the mixer feeds. The stream is opened, and opened again after the
/// server has gone, by a thread of its own, so that a server that refuses, fails or hangs never holds up a frame:
/// meanwhile the game is silent. Any thread.
class SoundOutput {
public:
    /// The output of the process, made and connecting from the first call on. It lasts until the process ends.
    static SoundOutput& Get();

    /// Reads a WAV file below the asset folder once, or gives null with an error logged.
    std::shared_ptr<const ClipSamples> Load(const std::string& path);
    SoundMixer& Mixer() { return *m_Mixer; }

    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

private:
    SoundOutput();
    ~SoundOutput() = default;

    struct Clips;
    std::unique_ptr<SoundMixer> m_Mixer = std::make_unique<SoundMixer>();
    std::unique_ptr<Clips> m_Clips;
};

} // namespace Pipstone
