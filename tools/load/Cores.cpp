/*
 * Reads lists of cores, moves the calling thread between cores and fills cores with busy child
 * processes. `PinnedTo` and `BusyLoops` undo their work when they are destroyed, while
 * `AvoidCores` has a lasting effect. A new thread or process inherits the cores of the thread that
 * starts it, so what is started before one of these calls keeps its old cores.
 */
#include "Cores.h"

#include "base/Numbers.h"
#include "base/Text.h"

#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace Pipstone {
namespace {

void Pin(const cpu_set_t& cores)
{
    if (sched_setaffinity(0, sizeof(cores), &cores) != 0) {
        throw std::runtime_error("These cores cannot be used here");
    }
}

} // namespace

cpu_set_t ParseCores(const std::string& list)
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    for (const std::string& range : Split(list, ',')) {
        const std::vector<std::string> ends = Split(range, '-');
        const std::optional<int> first = ParseNumber<int>(ends.front());
        const std::optional<int> last = ParseNumber<int>(ends.back());
        // A single core such as "4" has one end, which is both first and last; "1-2-3" has three
        // and is refused.
        if (ends.size() > 2 || !first || !last || *first > *last || *last >= CPU_SETSIZE) {
            throw std::invalid_argument(fmt::format("\"{}\" names no cores", list));
        }
        for (int core = *first; core <= *last; ++core) {
            CPU_SET(core, &cores);
        }
    }
    return cores;
}

PinnedTo::PinnedTo(const cpu_set_t& cores)
{
    sched_getaffinity(0, sizeof(m_Before), &m_Before);
    Pin(cores);
}

PinnedTo::~PinnedTo()
{
    sched_setaffinity(0, sizeof(m_Before), &m_Before);
}

BusyLoops::BusyLoops(const cpu_set_t& cores, int eachCore)
{
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        for (int loop = 0; loop < eachCore && CPU_ISSET(core, &cores); ++loop) {
            const pid_t child = fork();
            if (child == 0) {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(core, &one);
                sched_setaffinity(0, sizeof(one), &one);
                // The child never leaves this loop, so it cannot go on to fork or to run the
                // parent's code. `volatile` keeps the compiler from dropping the count.
                for (volatile std::uint64_t turns = 0;; turns = turns + 1) {
                }
            }
            // A failed fork gives -1, which must not be kept: `kill(-1, SIGKILL)` would hit every
            // process that this one may signal.
            if (child > 0) {
                m_Loops.push_back(child);
            }
        }
    }
}

BusyLoops::~BusyLoops()
{
    for (const pid_t loop : m_Loops) {
        kill(loop, SIGKILL);
        waitpid(loop, nullptr, 0);
    }
}

void AvoidCores(const cpu_set_t& cores)
{
    cpu_set_t own;
    sched_getaffinity(0, sizeof(own), &own);
    cpu_set_t rest;
    CPU_ZERO(&rest);
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &own) && !CPU_ISSET(core, &cores)) {
            CPU_SET(core, &rest);
        }
    }
    // With an empty set `Pin` would throw.
    if (CPU_COUNT(&rest) > 0) {
        Pin(rest);
    }
}

} // namespace Pipstone
