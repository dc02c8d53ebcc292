#pragma once

#include "base/Clock.h"
#include "base/Ref.h"
#include "profile/rewards/OwedRewards.h"

namespace Pipstone {

class SceneObject;

/// Flies to the counter what paying the coins to the payee will add to the balance that it shows. Coins owed to an
/// account whose copy the profile is not, or paid already when its copy came back, land nowhere and do not fly, and
/// the flight stops where it is once the profile is no longer that account's copy. False when nothing flies.
bool FlyCoinsPaidTo(const OwedRewards::Payee& payee, int coins, Milliseconds delay, Ref<SceneObject> source);

} // namespace Pipstone
