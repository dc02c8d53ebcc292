/*
 * Shows the daily or the monthly ranking and the player's own place in it. LoadBoard queues a
 * request for the board that the toggle selects, and the answer returns as an event from
 * LeaderboardStore, which this screen observes. OnAnswer then hides the loading panel, picks the
 * right notice, fills the list and updates the standing. The flag m_LoadingLeaderboard lets only
 * one request run at a time.
 */
#include "engine/widgets/ListView.h"
#include "framework/navigation/UIScreen.h"
#include "framework/widgets/MultiLabel.h"
#include "profile/Player.h"
#include "profile/catalogues/CountryDatabase.h"
#include "profile/catalogues/PortraitDatabase.h"
#include "profile/leaderboards/LeaderboardStore.h"
#include "services/analytics/AnalyticsManager.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {
namespace {

// Stands in for a standing that is not known, either before the first answer or when the player is
// not ranked.
constexpr std::string_view Unknown = "...";

/// One ranked player in the list.
class LeaderboardItemRenderer final : public Component {
public:
    void RefreshData(Sprite rankImage, const LeaderboardItem& row)
    {
        m_FlagImg->SetSprite(CountryDatabase::GetFlag(row.CountryCode));
        m_PortraitImg->SetSprite(PortraitDatabase::GetPortraitLogo(row.Avatar));
        m_StarImg->SetSprite(std::move(rankImage));
        // Ranks count from 1, so a missing or zero rank is shown as 1.
        m_IndexLabel->SetText(std::to_string(std::max(row.Rank, 1)));
        m_PlayerNameLabel->SetText(row.Name);
        m_PlayerCoinsLabel->SetText(std::to_string(row.Wins));
        // Tells the scene whether this row is the player's own.
        Object()->SetField("mine", row.Me);
    }

private:
    Ref<Image> m_FlagImg = Bind<Image>("Flag");
    Ref<Image> m_StarImg = Bind<Image>("StarImg");
    Ref<Image> m_PortraitImg = Bind<Image>("Face");
    Ref<MultiLabel> m_IndexLabel = Bind<MultiLabel>("IndexLabel");
    Ref<MultiLabel> m_PlayerNameLabel = Bind<MultiLabel>("NameLabel");
    Ref<MultiLabel> m_PlayerCoinsLabel = Bind<MultiLabel>("WinsLabel");
};

/// The daily and the monthly leaderboard, above the player's own standing.
class UILeaderboardScreen final : public UIAnimatedScreen {
public:
    ScreenID ID() const override { return ScreenID::Leaderboard; }

    void RequestClose() override
    {
        UIAnimatedScreen::RequestClose();
        AudioManager::CloseClick();
    }

    void Refresh(const FluxEvent& fluxEvent) override
    {
        UIAnimatedScreen::Refresh(fluxEvent);
        // The two results differ only in type; both carry an optional board and are handled alike.
        if (const auto* daily = fluxEvent.As<DailyLeaderboardRequestResult>()) {
            OnAnswer(daily->Leaderboard);
        } else if (const auto* monthly = fluxEvent.As<MonthlyLeaderboardRequestResult>()) {
            OnAnswer(monthly->Leaderboard);
        }
    }

private:
    void OnCreate() override
    {
        // Without this registration the answers would not reach Refresh, and the loading flag
        // would stay set.
        LeaderboardStore::Instance()->RegisterObserver(this);
        m_BackButton->Clicked.Connect(this, &UILeaderboardScreen::RequestClose);
        m_Toggle->ValueChanged.Connect(this, [this](bool) {
            AudioManager::MenuClick();
            LoadBoard();
        });
        // These texts remain until the first board arrives, since a failed answer leaves the
        // standing as it is.
        m_PlayerPositionLabel->SetText(Unknown);
        m_PlayerWinLabel->SetText(Unknown);
        UIAnimatedScreen::OnCreate();
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        UIAnimatedScreen::OnBeginOpen(layer, payload);
        LoadBoard();
        m_PlayerAvatarImg->SetSprite(PortraitDatabase::GetPortraitLogo(Player::PortraitID()));
        m_PlayerFlagImg->SetSprite(CountryDatabase::GetFlag(Player::Country()));
        m_PlayerNameLabel->SetText(Player::Name());
        AnalyticsManager::LogEvent("UserOpenedLeaderboadMenu");
    }

    void LoadBoard()
    {
        // Sets the flag and reads its old value in one step. If a request is already under way,
        // the call ends here and queues nothing.
        if (std::exchange(m_LoadingLeaderboard, true)) {
            return;
        }
        // Notices from the last answer are cleared first, so they do not show during the new load.
        m_EmptyNotice->SetActive(false);
        m_FailedNotice->SetActive(false);
        Dispatcher::QueueEvent(ToggleLoadingPanelEvent{.Show = true});
        // Both branches are wrapped in FluxEvent because the two request types are unrelated and
        // the conditional needs a common one.
        Dispatcher::QueueEvent(m_Toggle->IsOn() ? FluxEvent(MonthlyLeaderboardRequest{})
                                                : FluxEvent(DailyLeaderboardRequest{}));
    }

    void OnAnswer(const std::optional<Leaderboard>& board)
    {
        Dispatcher::QueueEvent(ToggleLoadingPanelEvent{.Show = false});
        // Must be cleared on failure as well, or no later LoadBoard would get past its first test.
        m_LoadingLeaderboard = false;
        // No board means that the request failed; a board without rows means that nobody is
        // ranked. At most one of the two notices is therefore shown.
        m_FailedNotice->SetActive(!board);
        m_EmptyNotice->SetActive(board && board->Rows.empty());
        // A failure passes an empty board, which removes the rows of the board shown before.
        LoadData(board.value_or(Leaderboard()));
        if (board) {
            ShowStanding(*board);
        }
    }

    void LoadData(const Leaderboard& board)
    {
        m_Scroller->Clear();
        // The rows are copied into the member because the lambda reads them whenever a cell is
        // filled, after the answer itself may be gone.
        m_Rows = board.Rows;
        m_Scroller->SetItems<LeaderboardItemRenderer>(static_cast<int>(m_Rows.size()), [this](auto& cell, int index) {
            const LeaderboardItem& row = m_Rows.at(index);
            // Ranks start at 1 and images at 0. With three images, rank 1 takes image 0, and rank
            // 5 asks for image 4 and gets image 2.
            cell.RefreshData(PositionImage(std::max(row.Rank, 1) - 1), row);
        });
        // An index outside the rows, such as -1, leaves the list where it is.
        if (board.Index >= 0 && board.Index < std::ssize(m_Rows)) {
            m_Scroller->JumpTo(board.Index, ListView::Place::Top);
        }
    }

    void ShowStanding(const Leaderboard& board)
    {
        const std::optional<LeaderboardItem>& player = board.PlayerItem;
        // A player who is not on the board has 0 wins and an unknown position.
        m_PlayerWinLabel->SetText(std::to_string(player ? player->Wins : 0));
        m_PlayerPositionLabel->SetText(player ? std::to_string(std::max(player->Rank, 1)) : Unknown);
        m_PlayerPositionImg->SetSprite(PositionImage(player ? player->Rank : board.UsersCount));
    }

    /// The last image serves every place beyond it.
    Sprite PositionImage(int index) const
    {
        // The clamp also lifts a negative index to the first image.
        return Sprite::Glyph(m_PositionImages.at(std::clamp(index, 0, static_cast<int>(m_PositionImages.size()) - 1)));
    }

    Ref<Button> m_BackButton = Bind<Button>("CloseButton");
    /// On for the monthly board.
    Ref<Toggle> m_Toggle = Bind<Toggle>("MonthlyToggle");
    Ref<ListView> m_Scroller = Bind<ListView>("Scroller");
    Ref<SceneObject> m_EmptyNotice = Bind("EmptyNotice");
    Ref<SceneObject> m_FailedNotice = Bind("FailedNotice");
    Ref<MultiLabel> m_PlayerPositionLabel = Bind<MultiLabel>("PlayerPositionLabel");
    Ref<MultiLabel> m_PlayerNameLabel = Bind<MultiLabel>("PlayerNameLabel");
    Ref<MultiLabel> m_PlayerWinLabel = Bind<MultiLabel>("PlayerWinLabel");
    Ref<Image> m_PlayerAvatarImg = Bind("PlayerPortrait")->Find("Face")->GetOrAddComponent<Image>();
    Ref<Image> m_PlayerFlagImg = Bind("PlayerPortrait")->Find("Flag")->GetOrAddComponent<Image>();
    Ref<Image> m_PlayerPositionImg = Bind<Image>("PlayerPositionImg");
    // Read from the scene object. It needs at least one entry, since PositionImage always picks
    // one.
    std::vector<std::string> m_PositionImages = Object()->Field<std::vector<std::string>>("positionImages");
    // Backs the cells on screen, so it may change only together with a new SetItems, as in
    // LoadData.
    std::vector<LeaderboardItem> m_Rows;
    // True from the queued request until OnAnswer, whatever the outcome.
    bool m_LoadingLeaderboard = false;
};

} // namespace

PIPSTONE_COMPONENT(UILeaderboardScreen);

} // namespace Pipstone
