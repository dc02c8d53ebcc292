#pragma once

#include "base/Json.h"

namespace Pipstone {

/// The base of the versioned configuration objects. A saved or remote object counts only when its version is that of
/// the shipped default, so raising the version in the assets retires every older value.
struct BaseRemoteConfig {
    int Version = 0;

    void Describe(JsonArchive& json) { json.Field("_Version", Version); }
};

} // namespace Pipstone
