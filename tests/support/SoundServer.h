#pragma once

#include "support/Programs.h"
#include "support/TemporaryFolder.h"

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Pipstone {

/// The sound servers that desktops run. The game speaks PipeWire's own protocol to PipeWire, since PipeWire's
/// PulseAudio server behaves as PulseAudio does.
enum class SoundServerKind { PulseAudio, PipeWire };

/// A sound server of the test's own, with one silent output, that every game started meanwhile plays into. It is
/// the server that desktops run, so that the game meets the same limits and failures as at a player's.
class SoundServer {
public:
    /// What is missing on this machine to run one, if anything, for a test to skip with.
    static std::optional<std::string> Missing(SoundServerKind kind = SoundServerKind::PulseAudio);

    explicit SoundServer(SoundServerKind kind = SoundServerKind::PulseAudio);
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;
    ~SoundServer();

    /// The streams that play into the output now.
    int Streams() const;
    /// Waits until `accept` takes the number of streams, and gives the last number seen.
    template <class Predicate>
    int StreamsOnceThey(Predicate accept, Seconds limit = 60s) const
    {
        int streams = 0;
        Eventually([&] { return accept(streams = Streams()); }, limit);
        return streams;
    }

    /// Starts it again after `Kill`, on the same socket.
    void Start();
    /// Opens streams of its own until the output takes no more. PulseAudio only.
    void Fill();
    /// Closes the streams that `Fill` opened.
    void Drain();
    /// Ends it as `kill -9` does.
    void Kill();
    /// Stops it, so that it answers nothing until `Resume`.
    void Freeze();
    void Resume();

private:
    void StartPulseAudio();
    void StartPipeWire();
    /// Starts one of its programs, with what it writes going to its own log.
    void Spawn(const std::string& name, std::vector<std::string> arguments);
    /// Waits for `ready`, and throws, with the logs, when the server does not come up.
    void AwaitStart(const std::function<bool()>& ready);
    /// Runs a client command against this server, and gives its output, or nothing when it fails.
    std::optional<std::string> Control(std::vector<std::string> arguments) const;

    SoundServerKind m_Kind;
    TemporaryFolder m_Folder;
    /// The session bus that PipeWire's session manager needs, which outlives the server's kills.
    pid_t m_Bus = 0;
    std::vector<pid_t> m_Processes;
    std::vector<std::string> m_Logs;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_KeptEnvironment;
};

} // namespace Pipstone
