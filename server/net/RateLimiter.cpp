/*
 * Turns a limit per minute into the attempts and refill time of an allowance, and an exhausted
 * allowance into a refusal.
 */
#include "server/net/RateLimiter.h"

#include "server/net/Router.h"

#include <algorithm>

namespace Pipstone {

// With 30 a minute, one comes back every 2 seconds; 0 or less refuses every attempt.
RateLimiter::RateLimiter(int attemptsPerMinute)
    : m_Allowance(std::max(0, attemptsPerMinute), Seconds(60.0 / std::max(1, attemptsPerMinute)))
{}

void RateLimiter::Attempt(const std::string& caller)
{
    if (!TryAttempt(caller)) {
        throw TooManyRequests("Too many attempts", SecondsToWaitFor(caller));
    }
}

} // namespace Pipstone
