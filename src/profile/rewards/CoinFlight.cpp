/*
 * Announces a coin animation for the part of a payment that OwedRewards counts as payable to the
 * payee, and nothing when that is zero.
 */
#include "profile/rewards/CoinFlight.h"

#include "framework/flux/Dispatcher.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

bool FlyCoinsPaidTo(const OwedRewards::Payee& payee, int coins, Milliseconds delay, Ref<SceneObject> source)
{
    const int landing = OwedRewards::Payable(coins, payee);
    if (landing == 0) {
        return false;
    }
    // The check holds its own copy of the payee, as it can be called after this function returns.
    Dispatcher::Dispatch(OnCoinAnimation{.Amount = landing,
                                         .Delay = static_cast<int>(delay.count()),
                                         .SourceAnchor = std::move(source),
                                         .IsPaidHere = [payee] { return OwedRewards::IsPaidNow(payee); }});
    return true;
}

} // namespace Pipstone
