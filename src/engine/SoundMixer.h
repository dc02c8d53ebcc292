#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace Pipstone {

/// The samples of one clip, at the rate and in the form that the output mixes.
using ClipSamples = std::vector<std::int16_t>;

/// The voices that sound together, and the sum of them that goes to the speakers. The voices are few, and a new effect
/// takes the place of the one that has played longest when all are busy, so that however much the game plays, what
/// it asks of the sound server stays the same. Any thread: the game starts voices while the output's thread mixes.
class SoundMixer {
public:
    /// Identifies a voice from its start until it ends; 0 is none.
    using Voice = std::uint64_t;
    /// The music, the countdown's tick, and more effects at once than a player can tell apart.
    static constexpr std::size_t VoiceCount = 16;

    /// Starts a clip. A loop plays until it is stopped, and waits where it is while nothing is mixed. An effect that
    /// cannot be heard now, with nothing to play into, is not started and gives 0.
    Voice Start(std::shared_ptr<const ClipSamples> clip, float volume, bool loop);
    void SetVolume(Voice voice, float volume);
    void Stop(Voice voice);
    bool IsSounding(Voice voice) const;

    /// Whether what is mixed is heard. Without it, the effects under way end at once.
    void SetHeard(bool heard);
    /// Fills `output` with the next samples of every voice, and moves them on.
    void Mix(std::span<std::int16_t> output);
    /// How many times `Mix` has been called: while it stands still, nothing is taken to be heard.
    std::uint64_t Mixes() const;

private:
    struct Playing {
        Voice Id = 0;
        std::shared_ptr<const ClipSamples> Clip;
        std::size_t Position = 0;
        float Volume = 1;
        bool Loop = false;
    };

    Playing* Find(Voice voice);
    Playing* Free();

    /// Held only for moments, by the game and by the mixing, never while the sound server is asked anything.
    mutable std::mutex m_Mutex;
    std::array<Playing, VoiceCount> m_Voices;
    Voice m_NextVoice = 1;
    bool m_Heard = false;
    std::uint64_t m_Mixes = 0;
    std::vector<std::int32_t> m_Sums;
};

} // namespace Pipstone
