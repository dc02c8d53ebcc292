#include "base/PendingWork.h"

#include "base/Log.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <ranges>
#include <set>
#include <utility>

namespace Pipstone {
namespace {

struct Ledger {
    std::mutex Mutex;
    /// Work and marks are numbered in one count as they begin, so that a mark can tell the work that came before it.
    std::uint64_t Begun = 0;
    std::map<std::uint64_t, std::chrono::steady_clock::time_point> Deadlines;
    std::multiset<std::uint64_t> Held;
    /// The last deadline that was told to have passed, so that each is told once.
    std::chrono::steady_clock::time_point ToldDeadline;

    /// How much of the work under way is not kept waiting on purpose: each mark stands for one piece of the work that
    /// began before it, as many as can be matched so.
    std::size_t Unheld() const
    {
        std::size_t unheld = Deadlines.size();
        std::size_t earlier = 0;
        auto work = Deadlines.begin();
        for (const std::uint64_t since : Held) {
            for (; work != Deadlines.end() && work->first < since; ++work) {
                ++earlier;
            }
            if (earlier > 0) {
                --earlier;
                --unheld;
            }
        }
        return unheld;
    }
};

Ledger& TheLedger()
{
    static Ledger ledger;
    return ledger;
}

} // namespace

PendingWork::PendingWork(std::chrono::milliseconds patience)
{
    Ledger& ledger = TheLedger();
    const std::scoped_lock lock(ledger.Mutex);
    m_Begun = ledger.Begun++;
    m_Deadline = std::chrono::steady_clock::now() + patience;
    ledger.Deadlines.emplace(m_Begun, m_Deadline);
}

PendingWork::~PendingWork()
{
    const std::scoped_lock lock(TheLedger().Mutex);
    TheLedger().Deadlines.erase(m_Begun);
}

PendingWork::HeldOnPurpose::HeldOnPurpose()
{
    Ledger& ledger = TheLedger();
    const std::scoped_lock lock(ledger.Mutex);
    m_Since = ledger.Begun++;
    ledger.Held.insert(m_Since);
}

PendingWork::HeldOnPurpose::~HeldOnPurpose()
{
    const std::scoped_lock lock(TheLedger().Mutex);
    TheLedger().Held.erase(TheLedger().Held.find(m_Since));
}

bool PendingWork::Exists()
{
    std::size_t overdue = 0;
    {
        Ledger& ledger = TheLedger();
        const std::scoped_lock lock(ledger.Mutex);
        const std::size_t unheld = ledger.Unheld();
        if (unheld == 0) {
            return false;
        }
        // Which of the work a mark stands for is not known, so the work that is waited for gets the latest deadline.
        const auto latest = std::ranges::max(ledger.Deadlines | std::views::values);
        if (latest > std::chrono::steady_clock::now()) {
            return true;
        }
        if (std::exchange(ledger.ToldDeadline, latest) != latest) {
            overdue = unheld;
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
