#pragma once

#include "base/Signal.h"

#include <string>

class QFileSystemWatcher;

namespace Pipstone {

/// The claim of one running game on the data folder. A later start leaves its link there for that game, and exits.
class SingleInstance {
public:
    /// Tries to claim the data folder until this object, or the process, ends. Throws `std::system_error`.
    SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance();

    bool IsFirst() const { return m_IsFirst; }

    /// Makes the game that holds the claim open the link, whether that is this one or another.
    void OpenLink(const std::string& url) const;

    /// Raised when a later start has handed a link over, even while the game is minimised and has no frames.
    Signal<>& LinkHandedOver() { return m_LinkHandedOver; }

private:
    void EmptyInbox() const;

    int m_LockFile = -1;
    bool m_IsFirst = false;
    Signal<> m_LinkHandedOver;
    std::unique_ptr<QFileSystemWatcher> m_Watcher;
};

} // namespace Pipstone
