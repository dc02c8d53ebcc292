#include "platform/RemoteConfig.h"

namespace Pipstone {

Task<std::optional<RemoteConfig::Values>> RemoteConfig::FetchAndActivate(Values /*defaults*/)
{
    // TODO(platform): fetch through Http.
    co_await NextFrame();
    co_return std::nullopt;
}

} // namespace Pipstone
