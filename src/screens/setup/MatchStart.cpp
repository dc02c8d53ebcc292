/*
 * Starts a match by dispatching StartGameEvent before navigating to the game screen, and holds
 * back online matches until the player's coins cover the configured cost. The stake is only
 * compared here, not deducted.
 */
#include "screens/setup/MatchStart.h"

#include "config/Hawk.h"
#include "framework/flux/Dispatcher.h"
#include "framework/navigation/NavigationEvents.h"
#include "profile/Player.h"
#include "screens/setup/NoCoinsParams.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {
namespace {

bool CanPayStake()
{
    return Player::Coins() >= Hawk::MatchConfig().MatchCost;
}

} // namespace

void StartMatch(const GameParams& params, TableOpening opening)
{
    Dispatcher::Dispatch(StartGameEvent{.GameParams = params});
    Dispatcher::Dispatch(NavigateEvent{
        .ScreenID = ScreenID::Game, .Payload = params, .InPlaceOfActive = opening == TableOpening::InPlaceOfActive});
}

void RequireStake(const std::function<void()>& proceed, std::function<void()> proceedAfterAd)
{
    if (CanPayStake()) {
        proceed();
        return;
    }
    // The ad pays the full cost, so one is enough even from zero: at a cost of 100, 30 coins
    // become 130.
    const NoCoinsParams offer{.Type = ENoCoinsTypeScreen::Play,
                              .AdCoins = Hawk::MatchConfig().MatchCost,
                              .OnExit = [retry = std::move(proceedAfterAd)] {
                                  // OnExit also runs when the player closed the screen without
                                  // earning anything, so the balance is checked again.
                                  if (CanPayStake()) {
                                      retry();
                                  }
                              }};
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::NoCoins, .Payload = offer});
}

} // namespace Pipstone
