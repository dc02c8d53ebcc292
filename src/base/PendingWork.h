#pragma once

#include <chrono>
#include <cstdint>

namespace Pipstone {

/// Marks a request or a job as under way for as long as it exists. A stepped clock holds still meanwhile, so that work
/// which takes real time seems instant, but only for so long: an answer may never come. Any thread.
class PendingWork {
public:
    explicit PendingWork(std::chrono::milliseconds patience = std::chrono::seconds(5));
    PendingWork(const PendingWork&) = delete;
    PendingWork& operator=(const PendingWork&) = delete;
    ~PendingWork();

    /// Whether any work is under way and still worth waiting for.
    static bool Exists();

    /// Says, for as long as it exists, that one piece of the work already under way is kept waiting on purpose, as a
    /// server that never answers keeps a request: the stepped clock does not hold still for it, so that a test pays no
    /// real time for it, while the rest of the work still gets all its patience. Work that begins later is never taken
    /// for it, so a mark that outlives its work hurries nothing else. Any thread.
    class HeldOnPurpose {
    public:
        HeldOnPurpose();
        HeldOnPurpose(const HeldOnPurpose&) = delete;
        HeldOnPurpose& operator=(const HeldOnPurpose&) = delete;
        ~HeldOnPurpose();

    private:
        std::uint64_t m_Since;
    };

private:
    std::uint64_t m_Begun;
    std::chrono::steady_clock::time_point m_Deadline;
};

} // namespace Pipstone
