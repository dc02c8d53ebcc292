#pragma once

#include "base/Future.h"

#include <functional>

namespace Pipstone {

/// Worker threads for jobs that touch nothing but their own captures.
class ThreadPool {
public:
    /// Starts the job now. Awaiting the future gives its result, or throws what it threw.
    template <class Job>
    static auto Run(Job job)
    {
        Future<decltype(job())> result;
        Start([job = std::move(job), result]() mutable {
            try {
                result.Resolve(job());
            } catch (...) {
                result.Fail(std::current_exception());
            }
        });
        return result;
    }

private:
    static void Start(std::function<void()> job);
};

} // namespace Pipstone
