#include "server/net/Allowance.h"

#include <algorithm>

namespace Pipstone {

Allowance::Allowance(int attempts, Seconds refill)
    : m_Attempts(attempts), m_Refill(std::chrono::round<Milliseconds>(refill))
{}

bool Allowance::TrySpend(const std::string& caller)
{
    const Milliseconds now = Now();
    ForgetTheWhole(now);
    Milliseconds& wholeAt = m_WholeAt.try_emplace(caller, now).first->second;
    const Milliseconds spentUntil = std::max(wholeAt, now) + m_Refill;
    // A whole allowance takes this long to come back; spending more than it holds would take longer.
    if (spentUntil - now > m_Refill * m_Attempts) {
        return false;
    }
    wholeAt = spentUntil;
    return true;
}

void Allowance::GiveBack(const std::string& caller)
{
    const auto wholeAt = m_WholeAt.find(caller);
    if (wholeAt == m_WholeAt.end()) {
        return;
    }
    wholeAt->second -= m_Refill;
    if (wholeAt->second <= Now()) {
        m_WholeAt.erase(wholeAt);
    }
}

Milliseconds Allowance::Now()
{
    // Whole milliseconds, so that an allowance comes back exactly on time.
    return std::chrono::round<Milliseconds>(Clock::RealTime());
}

void Allowance::ForgetTheWhole(Milliseconds now)
{
    if (now - m_LastSweep < m_Refill * m_Attempts) {
        return;
    }
    m_LastSweep = now;
    std::erase_if(m_WholeAt, [&](const auto& entry) { return entry.second <= now; });
}

} // namespace Pipstone
