/*
 * Shows a scrolling list of games, each row with a name, an icon that may arrive later and a click
 * that opens the store page. On opening, the screen starts the manager if need be, shows the games
 * already known and, if a fetch is allowed, shows the list again when it ends. Rows are reused, so
 * each checks that an icon is still meant for it.
 */
#include "engine/widgets/ListView.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/widgets/MultiLabel.h"
#include "screens/widgets/MenuScreen.h"
#include "services/promotion/OurGamesManager.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {
namespace {

/// One game's icon and name.
class OurGamesScrollerItemRenderer final : public Component {
public:
    OurGamesScrollerItemRenderer()
    {
        Bind<Button>("Game")->Clicked.Connect(this, [this] {
            AudioManager::MenuClick();
            OurGamesManager::OpenStorePage(m_GameInfo);
        });
    }

    void Show(const GameInfo& game)
    {
        // The game is stored and the loading sprite set before the icon is requested. An icon
        // delivered at once then passes the check in OnIcon and is not covered again.
        m_GameInfo = game;
        m_GameImg->SetSprite(m_LoadingSprite);
        m_GameNameLabel->SetText(game.Name);
        OurGamesManager::GetGameIcon(game.ID, IfAlive(this, &OurGamesScrollerItemRenderer::OnIcon));
    }

private:
    void OnIcon(const GameInfo& game, const Sprite& icon)
    {
        // The row may have been recycled meanwhile.
        if (icon && game.ID == m_GameInfo.ID) {
            m_GameImg->SetSprite(icon);
        }
    }

    Ref<Image> m_GameImg = Bind<Image>("GameImg");
    Ref<MultiLabel> m_GameNameLabel = Bind<MultiLabel>("GameName");
    // Must stay declared after m_GameImg, since members are initialised in that order. It keeps
    // the image's first sprite, which later icons replace.
    Sprite m_LoadingSprite = m_GameImg->GetSprite();
    GameInfo m_GameInfo;
};

} // namespace

/// Lists our other games. Nothing leads here at present, so the list is not fetched before this screen opens.
class UIOurGamesScreen final : public MenuScreen {
public:
    UIOurGamesScreen() : MenuScreen(CloseSound::Click) {}

    ScreenID ID() const override { return ScreenID::OurGames; }

private:
    void OnBeginOpen(int layer, const std::any& payload) override
    {
        MenuScreen::OnBeginOpen(layer, payload);
        if (!OurGamesManager::HasInstance()) {
            OurGamesManager::Start(LocalizationManager::Instance()->CurrentLanguageCode());
        }
        ShowGames();
        if (OurGamesManager::CanFetch()) {
            Object()->SetField("loading", true);
            // IfAlive ties the callback to this screen, as the answer may come after it has gone.
            OurGamesManager::FetchData(IfAlive(this, &UIOurGamesScreen::OnFetched),
                                       OurGamesManager::PreFetchSprites::Yes);
        }
    }

    void OnCloseFinished() override
    {
        // The rows are all that holds the icons.
        if (State() == UIScreenState::Closed) {
            m_OurGamesScroller->Clear();
        }
    }

    void OnFetched(bool succeeded)
    {
        Object()->SetField("loading", false);
        Object()->SetField("failed", !succeeded);
        ShowGames();
    }

    void ShowGames()
    {
        const std::vector<GameInfo> games = OurGamesManager::GetGames();
        // The list is captured by value because rows can be filled while scrolling, long after
        // this method has returned.
        m_OurGamesScroller->SetItems<OurGamesScrollerItemRenderer>(
            static_cast<int>(games.size()), [games](auto& row, int index) { row.Show(games[index]); });
    }

    Ref<ListView> m_OurGamesScroller = Bind<ListView>("Games");
};

PIPSTONE_COMPONENT(UIOurGamesScreen);

} // namespace Pipstone
