#pragma once

#include "base/Clock.h"

#include <string>
#include <unordered_map>

namespace Pipstone {

/// Lets each caller spend a number of attempts at once, and gives one back every so often. Unlike a limit per minute
/// it never hands out a whole new set at once, so a patient caller gets no more than one attempt per refill.
class Allowance {
public:
    Allowance(int attempts, Seconds refill);

    /// Spends an attempt, unless the caller has none left.
    [[nodiscard]] bool TrySpend(const std::string& caller);
    /// Gives back an attempt that turned out not to count.
    void GiveBack(const std::string& caller);
    /// How long the caller waits for its next attempt: nothing while it has one left.
    Seconds WaitFor(const std::string& caller) const;
    /// The same, in the whole seconds of a refusal's `Retry-After`.
    int SecondsToWaitFor(const std::string& caller) const;

private:
    static Milliseconds Now();
    /// Drops the callers whose allowance is whole again, now and then, so that the table holds only recent ones.
    void ForgetTheWhole(Milliseconds now);

    int m_Attempts;
    Milliseconds m_Refill;
    Milliseconds m_LastSweep{};
    /// When each caller's allowance is whole again: every attempt spent puts that off by one refill.
    std::unordered_map<std::string, Milliseconds> m_WholeAt;
};

} // namespace Pipstone
