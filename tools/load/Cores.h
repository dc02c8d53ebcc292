#pragma once

#include <sched.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace Pipstone {

/// Cores as `taskset` names them, such as "2-3" or "0,4"; throws on anything else.
cpu_set_t ParseCores(const std::string& list);

/// Runs this thread, and what it starts from now on, on those cores until it ends, then where it ran before.
class PinnedTo {
public:
    explicit PinnedTo(const cpu_set_t& cores);
    PinnedTo(const PinnedTo&) = delete;
    PinnedTo& operator=(const PinnedTo&) = delete;
    ~PinnedTo();

private:
    cpu_set_t m_Before{};
};

/// Work at normal priority that never sleeps: that many processes on each of the cores, as other programs on a shared
/// machine would be. They end with this.
class BusyLoops {
public:
    BusyLoops(const cpu_set_t& cores, int eachCore);
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;
    ~BusyLoops();

private:
    std::vector<pid_t> m_Loops;
};

/// Leaves out of the calling thread's cores those that are given, unless that would leave none.
void AvoidCores(const cpu_set_t& cores);

} // namespace Pipstone
