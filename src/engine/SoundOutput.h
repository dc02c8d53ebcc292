#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Pipstone {

/// The samples of one clip, at the rate and in the form that the output mixes.
using ClipSamples = std::vector<std::int16_t>;

/// The game's one stream to the sound server, which every sound of the game is mixed into. The stream is opened, and
/// opened again after the server has gone, by a thread of its own, so that a server that refuses, fails or hangs
/// never holds up a frame: meanwhile the game is silent. The voices are few, and a new effect takes the place of the
/// oldest one when all are busy, so that nothing the game plays can use up the server. Any thread.
class SoundOutput {
public:
    /// Identifies a voice from its start until it ends; 0 is none.
    using Voice = std::uint64_t;

    /// The output of the process, made and connecting from the first call on. It lasts until the process ends.
    static SoundOutput& Get();

    /// Reads a WAV file below the asset folder once, or gives null with an error logged.
    std::shared_ptr<const ClipSamples> Load(const std::string& path);

    /// Starts a clip. A loop plays until it is stopped, and waits, where it is, while there is no stream. An effect
    /// that cannot be heard now is not started, and gives 0.
    Voice Start(std::shared_ptr<const ClipSamples> clip, float volume, bool loop);
    void SetVolume(Voice voice, float volume);
    void Stop(Voice voice);
    bool IsSounding(Voice voice) const;

    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

private:
    SoundOutput();
    ~SoundOutput() = default;

    struct State;
    std::unique_ptr<State> m_State;
};

} // namespace Pipstone
