#include "base/PerRun.h"

#include <vector>

namespace Pipstone {
namespace {

std::vector<std::function<void()>>& Actions()
{
    static std::vector<std::function<void()>> actions;
    return actions;
}

} // namespace

void AtEndOfRun(std::function<void()> action)
{
    Actions().push_back(std::move(action));
}

void EndRun()
{
    // A destructor may bring an ended object back, which then simply ends again.
    while (!Actions().empty()) {
        const auto action = std::move(Actions().back());
        Actions().pop_back();
        action();
    }
}

} // namespace Pipstone
