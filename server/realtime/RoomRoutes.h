#pragma once

namespace Pipstone {

class Accounts;
class Matchmaker;
class Router;

/// Adds the routes that create and join a private room.
void AddRoomRoutes(Router& router, const Accounts& accounts, Matchmaker& matchmaker);

} // namespace Pipstone
