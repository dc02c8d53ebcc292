#pragma once

namespace Pipstone {

class Router;
struct ServerSettings;

/// Adds the routes that tell anyone what the operator has set: the status, the remote configuration and the country.
void AddInformationRoutes(Router& router, const ServerSettings& settings);

} // namespace Pipstone
