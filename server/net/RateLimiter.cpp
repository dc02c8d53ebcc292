#include "server/net/RateLimiter.h"

#include "server/net/Router.h"

namespace Pipstone {

bool RateLimiter::TryAttempt(const std::string& caller)
{
    // Forgetting everyone at once keeps the table from growing.
    if (Clock::RealTime() - m_MinuteStart >= 1min) {
        m_MinuteStart = Clock::RealTime();
        m_Attempts.clear();
    }
    int& attempts = m_Attempts[caller];
    if (attempts >= m_Limit) {
        return false;
    }
    ++attempts;
    return true;
}

void RateLimiter::Attempt(const std::string& caller)
{
    if (!TryAttempt(caller)) {
        throw Refusal(ReplyStatus::TooManyRequests, "Too many attempts");
    }
}

void RateLimiter::Forgive(const std::string& caller)
{
    const auto attempts = m_Attempts.find(caller);
    if (attempts != m_Attempts.end() && --attempts->second <= 0) {
        m_Attempts.erase(attempts);
    }
}

} // namespace Pipstone
