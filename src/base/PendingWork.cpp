#include "base/PendingWork.h"

#include "base/Log.h"

#include <mutex>
#include <set>
#include <utility>

namespace Pipstone {
namespace {

struct Ledger {
    std::mutex Mutex;
    std::multiset<std::chrono::steady_clock::time_point> Deadlines;
    /// The last deadline that was told to have passed, so that each is told once.
    std::chrono::steady_clock::time_point ToldDeadline;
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
    std::size_t overdue = 0;
    {
        Ledger& ledger = TheLedger();
        const std::scoped_lock lock(ledger.Mutex);
        if (ledger.Deadlines.empty() || *ledger.Deadlines.rbegin() > std::chrono::steady_clock::now()) {
            return !ledger.Deadlines.empty();
        }
        if (std::exchange(ledger.ToldDeadline, *ledger.Deadlines.rbegin()) != *ledger.Deadlines.rbegin()) {
            overdue = ledger.Deadlines.size();
        }
    }
    // A test that fails after this has seen time pass that a faster machine would not have shown it.
    if (overdue > 0) {
        Log::Warning(
            "[PendingWork] Stepped time moves on, though {} request(s) or job(s) have not finished in the real "
            "time that they were given",
            overdue);
    }
    return false;
}

} // namespace Pipstone
