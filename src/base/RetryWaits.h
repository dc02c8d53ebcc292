#pragma once

#include "base/Clock.h"

namespace Pipstone {

/// The waits between the tries of something that keeps failing: the first, then each twice the one before, up to the
/// longest. Each has a random part on top, so that the devices that failed together do not all come back together,
/// and none is shorter than its turn, so that whoever is tried hears from a device at most once in the longest wait.
class RetryWaits {
public:
    RetryWaits(Seconds first, Seconds longest);

    /// The wait before the next try, no shorter than `atLeast`, as when the other side has named a time. The one after
    /// is longer.
    Seconds Next(Seconds atLeast = Seconds{});
    /// After a success the next failure waits the first wait again.
    void Reset()
    {
        m_Turn = m_First;
        m_HasFailed = false;
    }
    /// Whether a try has failed since the last success.
    bool HasFailed() const { return m_HasFailed; }

private:
    Seconds m_First;
    Seconds m_Longest;
    Seconds m_Turn;
    bool m_HasFailed = false;
};

} // namespace Pipstone
