#include "server/UsableCores.h"

#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Text.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Pipstone {
namespace {

/// The cores' worth of time that a quota allows in each period, or nothing where there is no quota.
std::optional<double> Cores(std::optional<double> quota, std::optional<double> period)
{
    if (!quota || !period || *quota <= 0 || *period <= 0) {
        return std::nullopt;
    }
    return *quota / *period;
}

std::optional<double> Smaller(std::optional<double> left, std::optional<double> right)
{
    if (!left || !right) {
        return left ? left : right;
    }
    return std::min(*left, *right);
}

std::optional<double> NumberIn(const std::filesystem::path& file)
{
    const std::optional<std::string> text = ReadWholeFile(file.string());
    return text ? ParseNumber<double>(*text) : std::nullopt;
}

/// One group's quota in the unified hierarchy: "max 100000" for none, or "150000 100000" for one and a half cores.
std::optional<double> UnifiedQuota(const std::filesystem::path& group)
{
    const std::optional<std::string> text = ReadWholeFile((group / "cpu.max").string());
    if (!text) {
        return std::nullopt;
    }
    const std::vector<std::string> fields = Split(Trim(*text), ' ');
    if (fields.size() != 2) {
        return std::nullopt;
    }
    return Cores(ParseNumber<double>(fields[0]), ParseNumber<double>(fields[1]));
}

/// One group's quota in the older hierarchy of the processor controller, where -1 stands for none.
std::optional<double> OlderQuota(const std::filesystem::path& group)
{
    return Cores(NumberIn(group / "cpu.cfs_quota_us"), NumberIn(group / "cpu.cfs_period_us"));
}

/// The smallest quota of the group and the groups that hold it, up to the hierarchy's root as mounted. Where the
/// group is not found under the mount, as in a container that sees its own group as the root, the mount's own.
std::optional<double> QuotaUpFrom(const std::filesystem::path& mount, const std::string& group, bool isUnified)
{
    std::vector<std::filesystem::path> levels{mount};
    for (const std::filesystem::path& part : std::filesystem::path(group).relative_path()) {
        if (!part.empty()) {
            levels.push_back(levels.back() / part);
        }
    }
    std::error_code unused;
    if (!std::filesystem::is_directory(levels.back(), unused)) {
        levels.resize(1);
    }
    std::optional<double> smallest;
    for (const std::filesystem::path& level : levels) {
        smallest = Smaller(smallest, isUnified ? UnifiedQuota(level) : OlderQuota(level));
    }
    return smallest;
}

/// The quota of the process's groups, reading each line of its `/proc/self/cgroup`: "0::/path" in the unified
/// hierarchy, "4:cpu,cpuacct:/path" for the processor controller in the older one.
std::optional<double> Quota(const std::filesystem::path& root)
{
    const std::optional<std::string> groups = ReadWholeFile((root / "proc/self/cgroup").string());
    if (!groups) {
        return std::nullopt;
    }
    const std::filesystem::path mounts = root / "sys/fs/cgroup";
    std::optional<double> smallest;
    for (const std::string& line : Split(*groups, '\n')) {
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) {
            continue;
        }
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string group = line.substr(second + 1);
        std::optional<double> quota;
        const std::vector<std::string> named = Split(controllers, ',');
        if (line.substr(0, first) == "0" && controllers.empty()) {
            quota = QuotaUpFrom(mounts, group, true);
        } else if (std::ranges::find(named, "cpu") != named.end()) {
            // Mounted under the list of its controllers, or under "cpu" alone where the list is a link to that.
            std::error_code unused;
            const bool isUnderList = std::filesystem::is_directory(mounts / controllers, unused);
            quota = QuotaUpFrom(mounts / (isUnderList ? controllers : "cpu"), group, false);
        }
        smallest = Smaller(smallest, quota);
    }
    return smallest;
}

} // namespace

UsableCores UsableCores::OfThisProcess()
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    sched_getaffinity(0, sizeof(mask), &mask);
    return Under("/", mask);
}

UsableCores UsableCores::Under(const std::filesystem::path& root, const cpu_set_t& mask)
{
    const int inMask = std::max(CPU_COUNT(&mask), 1);
    const std::optional<double> quota = Quota(root);
    if (!quota || *quota >= inMask) {
        return {.Mask = mask, .Count = inMask};
    }
    return {.Mask = mask, .Count = std::max(static_cast<int>(std::ceil(*quota)), 1), .IsQuota = true};
}

std::chrono::nanoseconds IdleTimeOf(const cpu_set_t& cores, const std::filesystem::path& root)
{
    const std::optional<std::string> counts = ReadWholeFile((root / "proc/stat").string());
    if (!counts) {
        return {};
    }
    const std::chrono::nanoseconds tick =
        std::chrono::nanoseconds(std::chrono::seconds(1)) / std::max(sysconf(_SC_CLK_TCK), 1L);
    std::chrono::nanoseconds idle{};
    // "cpu3 user nice system idle iowait …", after the line of all cores together.
    for (const std::string& line : Split(*counts, '\n')) {
        const std::vector<std::string> fields = Split(line, ' ');
        const std::optional<int> core =
            fields.size() > 5 && fields[0].starts_with("cpu") ? ParseNumber<int>(fields[0].substr(3)) : std::nullopt;
        if (core && *core >= 0 && *core < CPU_SETSIZE && CPU_ISSET(*core, &cores)) {
            idle += tick * (ParseNumber<std::int64_t>(fields[4]).value_or(0) +
                            ParseNumber<std::int64_t>(fields[5]).value_or(0));
        }
    }
    return idle;
}

} // namespace Pipstone
