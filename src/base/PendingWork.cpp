#include "base/PendingWork.h"

#include <mutex>
#include <set>

namespace Pipstone {
namespace {

struct Ledger {
    std::mutex Mutex;
    std::multiset<std::chrono::steady_clock::time_point> Deadlines;
};

Ledger& TheLedger()
{
    static Ledger ledger;
    return ledger;
}

} // namespace

PendingWork::PendingWork(std::chrono::milliseconds patience) : m_Deadline(std::chrono::steady_clock::now() + patience)
{
    const std::scoped_lock lock(TheLedger().Mutex);
    TheLedger().Deadlines.insert(m_Deadline);
}

PendingWork::~PendingWork()
{
    const std::scoped_lock lock(TheLedger().Mutex);
    TheLedger().Deadlines.erase(TheLedger().Deadlines.find(m_Deadline));
}

bool PendingWork::Exists()
{
    const std::scoped_lock lock(TheLedger().Mutex);
    const auto& deadlines = TheLedger().Deadlines;
    return !deadlines.empty() && *deadlines.rbegin() > std::chrono::steady_clock::now();
}

} // namespace Pipstone
