/*
 * Runs jobs on a few threads that share one locked queue; Start adds a job at the back and an idle
 * thread takes the oldest.
 */
#include "engine/ThreadPool.h"

#include "base/PendingWork.h"
#include "base/PerRun.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Pipstone {
namespace {

class Workers {
public:
    Workers()
    {
        // hardware_concurrency may answer 0 when it cannot tell, which the clamp turns into two
        // threads.
        for (unsigned count = std::clamp(std::thread::hardware_concurrency(), 2U, 4U); count > 0; --count) {
            m_Threads.emplace_back([this](const std::stop_token& stop) { Work(stop); });
        }
    }

    void Add(std::function<void()> job)
    {
        const std::scoped_lock lock(m_Mutex);
        m_Jobs.emplace_back([job = std::move(job), pending = std::make_shared<PendingWork>()] { job(); });
        m_Wake.notify_one();
    }

private:
    void Work(const std::stop_token& stop)
    {
        std::unique_lock lock(m_Mutex);
        // After a stop request this still returns true while jobs are left, so the queue empties
        // before a thread ends.
        while (m_Wake.wait(lock, stop, [this] { return !m_Jobs.empty(); })) {
            const auto job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable_any m_Wake;
    std::deque<std::function<void()>> m_Jobs;
    // Declared last, so the threads are joined before the queue and lock they use go.
    std::vector<std::jthread> m_Threads;
};

} // namespace

void ThreadPool::Start(std::function<void()> job)
{
    PerRun<Workers>().Add(std::move(job));
}

} // namespace Pipstone
