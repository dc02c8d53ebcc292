#pragma once

#include "support/Programs.h"
#include "support/TemporaryFolder.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace Pipstone {

/// A sound server of the test's own, with one silent output, that every game started meanwhile plays into. It is
/// the server that desktops run, so that the game meets the same limits and failures as at a player's.
class SoundServer {
public:
    /// What is missing on this machine to run one, if anything, for a test to skip with.
    static std::optional<std::string> Missing();

    SoundServer();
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
    /// Opens streams of its own until the output takes no more.
    void Fill();
    /// Closes the streams that `Fill` opened.
    void Drain();
    /// Ends it as `kill -9` does.
    void Kill();
    /// Stops it, so that it answers nothing until `Resume`.
    void Freeze();
    void Resume();

private:
    /// Runs a client command against this server, and gives its output, or nothing when it fails.
    std::optional<std::string> Control(std::vector<std::string> arguments) const;

    TemporaryFolder m_Folder;
    pid_t m_Process = 0;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_KeptEnvironment;
};

} // namespace Pipstone
