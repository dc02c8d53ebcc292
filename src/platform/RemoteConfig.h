#pragma once

#include "base/OrderedMap.h"
#include "base/Task.h"

#include <string>

namespace Pipstone {

/// The client of the remote configuration, which the server answers as one JSON object of key to text.
class RemoteConfig {
public:
    using Values = OrderedMap<std::string, std::string>;

    /// The server's values laid over the defaults; nothing when it is out of reach or its answer is unreadable.
    static Task<std::optional<Values>> FetchAndActivate(Values defaults);
};

} // namespace Pipstone
