#pragma once

#include <sched.h>

#include <chrono>
#include <filesystem>

namespace Pipstone {

/// How many cores the server can count on: those that its affinity mask names, or fewer where the control group that it
/// runs in (a container's, say) has a quota of processor time, rounded up to whole cores.
struct UsableCores {
    /// Those that the affinity mask names.
    cpu_set_t Mask{};
    int Count = 1;
    /// Whether a quota smaller than the mask set the count. Then every thread's time counts against it, however low
    /// the thread's priority, and a core's idle time is not free.
    bool IsQuota = false;

    static UsableCores OfThisProcess();
    /// As the files under `root` tell it, `root` standing for the file system's root, beside that mask.
    static UsableCores Under(const std::filesystem::path& root, const cpu_set_t& mask);
};

/// The time that those cores have spent idle, or waiting for the disk, since the system started, as the system counts
/// it under `root`.
std::chrono::nanoseconds IdleTimeOf(const cpu_set_t& cores, const std::filesystem::path& root = "/");

} // namespace Pipstone
