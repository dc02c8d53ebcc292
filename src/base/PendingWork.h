#pragma once

#include <chrono>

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

private:
    std::chrono::steady_clock::time_point m_Deadline;
};

} // namespace Pipstone
