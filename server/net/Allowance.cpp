#include "server/net/Allowance.h"

#include <algorithm>
#include <cmath>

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

Seconds Allowance::WaitFor(const std::string& caller) const
{
    const auto wholeAt = m_WholeAt.find(caller);
    if (wholeAt == m_WholeAt.end()) {
        return m_Attempts > 0 ? Seconds{} : m_Refill;
    }
    // The next attempt fits once no more than all the others but one are spent.
    const Milliseconds room = wholeAt->second - (m_Refill * std::max(0, m_Attempts - 1));
    return std::max(room - Now(), Milliseconds{});
}

int Allowance::SecondsToWaitFor(const std::string& caller) const
{
    return std::max(1, static_cast<int>(std::ceil(WaitFor(caller).count())));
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
