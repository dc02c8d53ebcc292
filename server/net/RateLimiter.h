#pragma once

#include "base/Clock.h"

#include <string>
#include <unordered_map>

namespace Pipstone {

/// Allows each caller a number of attempts a minute.
class RateLimiter {
public:
    explicit RateLimiter(int attemptsPerMinute) : m_Limit(attemptsPerMinute) {}

    /// Counts an attempt, unless the caller has none left.
    [[nodiscard]] bool TryAttempt(const std::string& caller);
    /// Counts an attempt, or throws the refusal "too many requests".
    void Attempt(const std::string& caller);
    /// Takes back an attempt that turned out well, where only failures are limited.
    void Forgive(const std::string& caller);

private:
    int m_Limit;
    Seconds m_MinuteStart{};
    std::unordered_map<std::string, int> m_Attempts;
};

} // namespace Pipstone
