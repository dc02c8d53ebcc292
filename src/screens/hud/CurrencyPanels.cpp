/*
 * Feeds the coin and wand counters from the profile and plays the requests that their base panel
 * hands to Process. The coin panel also opens and closes itself by following screen events, while
 * the wand panel closes itself only when a request asks for it.
 */
#include "screens/hud/CurrencyPanels.h"

#include "framework/navigation/NavigationStore.h"
#include "framework/navigation/UIScreen.h"
#include "profile/Player.h"

namespace Pipstone {
namespace {

using Direction = CounterVisor::Direction;

bool ShowsCoins(ScreenID screen)
{
    using enum ScreenID;
    constexpr std::array ShowOnScreens{Main, Shop, Lobby, BetGameResults, CoinReward, UnlockConfirmation, Achievements};
    return std::ranges::find(ShowOnScreens, screen) != ShowOnScreens.end();
}

} // namespace

PIPSTONE_COMPONENT(UICoinPanel);
PIPSTONE_COMPONENT(UIWandPanel);

void UICoinPanel::Refresh(const FluxEvent& event)
{
    CounterPanel::Refresh(event);
    const auto* opened = event.As<OnOpeningScreenCompletedEvent>();
    // A screen counts once it has finished opening or has regained focus. The focus event is not
    // asked for its screen, so the active one is taken from the store.
    if ((opened && ShowsCoins(opened->ScreenID)) ||
        (event.Is<OnScreenFocusedEvent>() && ShowsCoins(NavigationStore::Instance()->ActiveScreen()->ID()))) {
        Dispatcher::Dispatch(OpenPanelEvent{.PanelID = ID()});
    } else if (event.Is<BeginOpeningScreenEvent, BeginClosingScreenEvent>()) {
        Dispatcher::Dispatch(ClosePanelEvent{.PanelID = ID()});
    } else if (event.Is<OnUserDataChanged, OnUserDataUpdated>()) {
        ShowBalance();
    }
}

void UICoinPanel::ShowBalance()
{
    m_CoinsVisor->SetCount(Player::Coins());
}

Task<> UICoinPanel::Process(OnCoinAnimation request)
{
    const std::function<bool()> isPaidHere = std::move(request.IsPaidHere);
    // The flight runs as a task of its own, so that this one can watch it and break it off.
    const TaskHandle flight =
        Run(m_CoinsVisor->Animate(request.UseCoins ? Direction::Spend : Direction::Gain, request.Amount,
                                  Milliseconds(request.Delay), request.SourceAnchor, std::move(request.OnComplete)));
    // Without an IsPaidHere function the wait ends only with the flight.
    co_await WaitUntil([&] { return !flight.IsRunning() || (isPaidHere && !isPaidHere()); });
    // The coins go to an account whose copy has gone, and must not be seen landing on this one's balance.
    if (flight.IsRunning()) {
        // The flight is cancelled first, so that it launches no more sprites. Those already in the
        // air belong to the visor's own scope, and Halt removes them.
        flight.Cancel();
        m_CoinsVisor->Halt(Player::Coins());
    }
}

void UIWandPanel::ShowBalance()
{
    m_WandVisor->SetCount(Player::RevealUses());
}

Task<> UIWandPanel::Process(OnWandAnimation request)
{
    // OnComplete is called inside Animate, hence before the extra second and the closing.
    co_await m_WandVisor->Animate(request.UseWands ? Direction::Spend : Direction::Gain, request.Amount,
                                  Milliseconds(request.Delay), request.SourceAnchor, request.OnComplete);
    if (request.AutoClose) {
        co_await Delay(1s);
        RequestClose();
    }
}

} // namespace Pipstone
