#pragma once

#include "server/net/Allowance.h"

#include <string>

namespace Pipstone {

/// Allows each caller a number of attempts a minute: that many at once, then one more each time that its share of
/// the minute has passed.
class RateLimiter {
public:
    explicit RateLimiter(int attemptsPerMinute);

    /// Counts an attempt, unless the caller has none left.
    [[nodiscard]] bool TryAttempt(const std::string& caller) { return m_Allowance.TrySpend(caller); }
    /// Counts an attempt, or throws the refusal "too many requests".
    void Attempt(const std::string& caller);
    /// Takes back an attempt that turned out well, where only failures are limited.
    void Forgive(const std::string& caller) { m_Allowance.GiveBack(caller); }
    /// Whole seconds until the caller's next attempt, for a refusal's `Retry-After`.
    int SecondsToWaitFor(const std::string& caller) const { return m_Allowance.SecondsToWaitFor(caller); }

private:
    Allowance m_Allowance;
};

} // namespace Pipstone
