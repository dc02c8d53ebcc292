#pragma once

#include "base/Json.h"

namespace Pipstone {

class RealtimeTree;
struct TreePath;

/// A user reads their own lobby entry, the room they created and the matches they play in.
bool MayRead(const RealtimeTree& tree, const std::string& user, const TreePath& path);

/// A user writes their own lobby entry, pings or removes their room, and writes the mailboxes and pings of their match.
bool MayWrite(const RealtimeTree& tree, const std::string& user, const TreePath& path, const Json& value);

} // namespace Pipstone
