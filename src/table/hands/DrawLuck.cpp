/*
 * Counts useless picks in a row and rolls against a threshold that rises with the count.
 */
#include "table/hands/DrawLuck.h"

#include "base/Random.h"

#include <algorithm>
#include <array>

namespace Pipstone {

bool DrawLuck::ExchangesPick(bool pickFits)
{
    constexpr std::array Thresholds{50, 60, 90};
    if (pickFits) {
        m_DrawFixCount = 0;
        return false;
    }
    // Counting first keeps the index at zero or above; a fourth miss still reads 90.
    ++m_DrawFixCount;
    const int threshold = Thresholds[std::min<std::size_t>(m_DrawFixCount, Thresholds.size()) - 1];
    // Drawn from 0 to 100, both included.
    if (Random::Range(0, 101) > threshold) {
        return false;
    }
    m_DrawFixCount = 0;
    return true;
}

} // namespace Pipstone
