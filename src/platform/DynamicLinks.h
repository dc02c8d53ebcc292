#pragma once

#include "base/Task.h"

#include <string>

namespace Pipstone {

/// The links that open the game: from the command line, from a second start, or from a tool.
class DynamicLinks {
public:
    /// Hands the link to the receiver on a later frame, and not before there is one. A short link is first exchanged
    /// for its long link.
    static void Open(std::string url);
    static void SetReceiver(std::function<void(const std::string&)> receiver);

    /// Asks the server for a short link. Nothing, and a warning, when that fails.
    static Task<std::optional<std::string>> GetShortLinkAsync(std::string longLink);
};

} // namespace Pipstone
