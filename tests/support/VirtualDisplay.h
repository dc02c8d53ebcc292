#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace Pipstone {

/// A display of the test's own, with no screen behind it, for the real game's window. Programs started meanwhile
/// show on it.
class VirtualDisplay {
public:
    /// What is missing on this machine to make one, if anything, for a test to skip with.
    static std::optional<std::string> Missing();

    VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    /// Whether a window of that title shows on it now.
    bool ShowsWindow(const std::string& title) const;

private:
    pid_t m_Process = 0;
    std::optional<std::string> m_KeptDisplay;
};

} // namespace Pipstone
