/*
 * Implements a shop screen with one item that trades coins for reveal uses. Each opening hands the
 * configured offer to the item, which displays it and handles the purchase by itself. The wands
 * panel is opened and closed together with the screen.
 */
#include "config/Hawk.h"
#include "framework/navigation/UIScreen.h"
#include "framework/widgets/MultiLabel.h"
#include "profile/Player.h"
#include "services/analytics/AnalyticsManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {
namespace {

/// Sells reveal uses for coins.
class ShopRevealCoin final : public Component {
public:
    void Initialize(ShopCoinItem item)
    {
        // An amount of zero or less is raised to 1, and the label and the purchase both use the
        // corrected value.
        m_CoinItem = {.CoinCost = item.CoinCost, .Amount = std::max(item.Amount, 1)};
        m_ItemLabel->SetText(fmt::format("+{0}", m_CoinItem.Amount));
        m_ItemPriceLabel->SetText(std::to_string(m_CoinItem.CoinCost));
    }

private:
    void OnCreate() override { m_BuyButton->Clicked.Connect(this, &ShopRevealCoin::OnBuyClick); }

    void OnBuyClick()
    {
        // Presses during the pause after a purchase are ignored, without even a click sound, so a
        // double tap buys once.
        if (m_IsBuying) {
            return;
        }
        AudioManager::MenuClick();
        // Having exactly the price is enough. With less, the player hears the click and nothing is
        // bought.
        if (Player::Coins() < m_CoinItem.CoinCost) {
            return;
        }
        m_IsBuying = true;
        AnalyticsManager::LogEvent(AnalyticsEvent::WAND_BUYPACK_COINS);
        Player::AddRevealUses(m_CoinItem.Amount);
        Player::UseCoins(m_CoinItem.CoinCost);
        Dispatcher::QueueEvent(OnWandAnimation{.Amount = m_CoinItem.Amount, .Delay = 1500, .SourceAnchor = Object()});
        // Until this runs, two seconds after the purchase, the button stays locked.
        RunAfter(2s, [this] { m_IsBuying = false; });
    }

    Ref<Button> m_BuyButton = Bind<Button>("BuyButton");
    Ref<MultiLabel> m_ItemLabel = Bind<MultiLabel>("ItemLabel");
    // Bound to the same object name as the button, so the price is written on the button itself.
    Ref<MultiLabel> m_ItemPriceLabel = Bind<MultiLabel>("BuyButton");
    ShopCoinItem m_CoinItem;
    bool m_IsBuying = false;
};

/// The shop, with the counters of both currencies above it.
class UIShopScreen final : public UIAnimatedScreen {
public:
    ScreenID ID() const override { return ScreenID::Shop; }

    void RequestClose() override
    {
        AudioManager::CloseClick();
        UIAnimatedScreen::RequestClose();
    }

private:
    void OnCreate() override
    {
        m_CloseButton->Clicked.Connect(this, &UIShopScreen::RequestClose);
        UIAnimatedScreen::OnCreate();
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        UIAnimatedScreen::OnBeginOpen(layer, payload);
        // Read again at every opening, so the item follows the configuration of that moment.
        m_RevealItem->Initialize(Hawk::ShopConfig().RevealCoinItem);
        Dispatcher::Dispatch(OpenPanelEvent{.PanelID = PanelID::Wands});
    }

    void OnBeginClose() override
    {
        // Sent as the closing begins, to match the OpenPanelEvent from OnBeginOpen.
        Dispatcher::Dispatch(ClosePanelEvent{.PanelID = PanelID::Wands});
        UIAnimatedScreen::OnBeginClose();
    }

    Ref<Button> m_CloseButton = Bind<Button>("CloseButton");
    Ref<ShopRevealCoin> m_RevealItem = Bind<ShopRevealCoin>("RevealItem");
};

} // namespace

PIPSTONE_COMPONENT(UIShopScreen);

} // namespace Pipstone
