#include "base/RetryWaits.h"

#include "base/Random.h"

#include <algorithm>

namespace Pipstone {
namespace {

/// The random part reaches this share of the wait.
constexpr float Spread = 0.5F;

} // namespace

RetryWaits::RetryWaits(Seconds first, Seconds longest)
    : m_First(first), m_Longest(std::max(first, longest)), m_Turn(first)
{}

Seconds RetryWaits::Next(Seconds atLeast)
{
    const Seconds wait = std::max(m_Turn, atLeast);
    m_Turn = std::min(m_Turn * 2, m_Longest);
    m_HasFailed = true;
    return wait * (1 + Random::Range(0.0F, Spread));
}

} // namespace Pipstone
