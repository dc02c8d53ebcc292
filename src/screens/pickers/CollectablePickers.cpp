/*
 * Fills a selection grid with collectables and decides what picking one of them does. For the
 * kinds that cost coins, a PaidKind holds the functions that differ, and PickPaid hands it to
 * Validate with each pick. Validate confirms the item in use, takes a free or unlocked one, offers
 * one that the player can afford and otherwise opens the screen for missing coins. Menu
 * backgrounds skip these checks and are taken at once.
 */
#include "screens/pickers/CollectablePickers.h"

#include "config/Hawk.h"
#include "framework/navigation/NavigationEvents.h"
#include "profile/Player.h"
#include "profile/catalogues/PortraitDatabase.h"
#include "profile/catalogues/ThemeDatabase.h"
#include "screens/setup/NoCoinsParams.h"
#include "screens/shop/UnlockRequest.h"
#include "services/analytics/AnalyticsManager.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {
namespace {

/// What differs between the kinds of collectable that cost coins.
struct PaidKind {
    UnlockType Type;
    // A function and not a value, because the item in use may change between filling the grid and
    // a later pick.
    int (*InUse)();
    const std::vector<int>& (*Unlocked)();
    void (*Take)(int id);
    /// After taking an item that did not have to be bought.
    void (*OnTakenFree)() = nullptr;
};

void TakeBoneTheme(int id)
{
    // The catalogue and the player both hold the new theme before the event goes out, so its
    // listeners find it in either.
    ThemeDatabase::SetBoneTheme(id);
    Player::SetBoneTheme(id);
    Dispatcher::Dispatch(OnBoneThemeChanged{});
}

void TakeGameBackground(int id)
{
    ThemeDatabase::SetGameBackgroundTheme(id);
    Player::SetBackgroundTheme(id);
    Dispatcher::Dispatch(OnGameBackgroundThemeChanged{});
}

void RegisterBackgroundChange()
{
    Hawk::HasChangedBackground() = true;
    Hawk::ScheduleSave();
}

void Offer(const PaidKind& kind, Ref<SelectionScrollerAdapter> grid, ISelectorItem& item)
{
    // The catalogues' items last for the run, and the purchase must go through even if the grid does not.
    const auto unlock = [kind, grid, &item](const UnlockInfo& unlockInfo) {
        item.Unlock();
        Player::UnlockItem(unlockInfo);
        kind.Take(item.ID());
        if (grid) {
            grid->OnEndSelect(item);
        }
    };
    // Nothing is bought here. The purchase travels with the request as OnUnlocked, together with
    // the price and the details that Player::UnlockItem receives.
    const UnlockRequest request{.Price = item.Price(),
                                .Logo = item.GetLogo(),
                                .UnlockInfo = {.UnlockType = kind.Type, .Index = item.ID(), .Coins = item.Price()},
                                .OnUnlocked = unlock};
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::UnlockConfirmation, .Payload = request});
}

void Validate(const PaidKind& kind, Ref<SelectionScrollerAdapter> grid, ISelectorItem& item)
{
    // Tested first, so that picking the item in use again neither takes it anew nor asks for
    // coins.
    if (item.ID() == kind.InUse()) {
        grid->OnEndSelect(item);
    } else if (item.Price() == 0 || std::ranges::count(kind.Unlocked(), item.ID()) > 0) {
        kind.Take(item.ID());
        // Empty for portraits and bone themes. Game backgrounds use it to record the change and
        // schedule a save.
        if (kind.OnTakenFree) {
            kind.OnTakenFree();
        }
        grid->OnEndSelect(item);
    } else if (Player::Coins() >= item.Price()) {
        // Exactly the price is enough: with 300 coins an item at 300 is offered, with 299 the
        // other screen opens.
        Offer(kind, grid, item);
    } else {
        const NoCoinsParams offer{.Type = ENoCoinsTypeScreen::Item,
                                  .AdCoins = Hawk::AdsConfig().RewardedAd.RewardCoins};
        Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::NoCoins, .Payload = offer});
    }
}

void PickPaid(SelectionScrollerAdapter& adapter, std::vector<ISelectorItem*> items, const PaidKind& kind)
{
    // The callback keeps its own copy of the kind, because the one passed in is a temporary of the
    // caller and picks come later.
    adapter.Refresh(kind.InUse(), std::move(items),
                    [kind](auto grid, int /*index*/, ISelectorItem& item) { Validate(kind, grid, item); });
}

void TakeMenuBackground(Ref<SelectionScrollerAdapter> grid, int index, const ISelectorItem& item)
{
    ThemeDatabase::SetScreenBackgroundTheme(item.ID());
    Hawk::ScreenBackgroundIndex() = item.ID();
    // Logs the position in the grid, whereas the setting above stores the item's ID.
    AnalyticsManager::LogEvent("UserChangedMenuBackground", {{AnalyticsParam::VALUE, index}});
    RegisterBackgroundChange();
    Dispatcher::Dispatch(OnScreenBackgroundThemeChanged{});
    grid->OnEndSelect(item);
}

} // namespace

void PickPortrait(SelectionScrollerAdapter& grid)
{
    PickPaid(grid, PortraitDatabase::GetList(),
             {UnlockType::Portrait, Player::PortraitID, Player::UnlockedPortraits, Player::SetPortrait});
}

void PickBoneTheme(SelectionScrollerAdapter& grid)
{
    PickPaid(grid, ThemeDatabase::GetBoneSelectors(),
             {UnlockType::Bones, Player::BoneTheme, Player::UnlockedBones, TakeBoneTheme});
}

void PickGameBackground(SelectionScrollerAdapter& grid)
{
    PickPaid(grid, ThemeDatabase::GetBoardSelectors(),
             {UnlockType::Background, Player::BackgroundTheme, Player::UnlockedBackgrounds, TakeGameBackground,
              RegisterBackgroundChange});
}

void PickMenuBackground(SelectionScrollerAdapter& grid)
{
    // No kind is passed, so neither price nor ownership is looked at.
    grid.Refresh(Hawk::ScreenBackgroundIndex(), ThemeDatabase::GetScreenSelectors(), TakeMenuBackground);
}

} // namespace Pipstone
