/*
 * Runs the pause between two rounds as one coroutine, `Summarise`, which starts when the screen
 * begins to open. It announces the round, ends or saves the match, awaits the two panels and
 * perhaps an ad, and then closes the screen and reports that with `GameClosedRoundResults`.
 * `DominoStore` supplies the score and the winner. Closing the screen cancels whatever still runs.
 */
#include "ads/game/AdsHandler.h"
#include "config/Hawk.h"
#include "framework/navigation/UIScreen.h"
#include "match/store/DominoStore.h"
#include "match/store/GameStateManager.h"
#include "platform/CrashReporter.h"
#include "shell/events/GlobalEvents.h"
#include "table/screens/RoundPanels.h"

namespace Pipstone {

/// The summary after each round: the hands, the scores, perhaps an ad, and then the next deal or the match's end.
class UIGameRoundStatsScreen final : public UIAnimatedScreen {
public:
    ScreenID ID() const override { return ScreenID::GameRoundStats; }

private:
    // Back is ignored, so that the player cannot skip the steps that `Summarise` takes at its end.
    void OnBackButtonPress() override {}

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        // Both panels start hidden, because each one's `Show` makes it visible in its turn.
        m_BonePanel->Object()->SetActive(false);
        m_StatsPanel->Object()->SetActive(false);
        UIAnimatedScreen::OnBeginOpen(layer, payload);
        if (DominoStore::Instance()->HasBoard()) {
            Run(Summarise());
        }
    }

    void OnBeginClose() override
    {
        CancelTasks();
        UIAnimatedScreen::OnBeginClose();
    }

    void OnPause(bool paused) override
    {
        // The limit never falls below a minute: a configured 20 gives 60 seconds, and 90 stays 90.
        const Seconds limit(std::max(60, Hawk::AdsConfig().IntAd.RoundTimeoutSec));
        if (m_Absence.WasAwayFor(paused, limit) && State() != UIScreenState::Closed &&
            DominoStore::Instance()->GameActive()) {
            Dispatcher::QueueEvent(GameOnLocalTimeout{});
        }
    }

    Task<> Summarise()
    {
        DominoStore& store = *DominoStore::Instance();
        const RoundScore score = store.RoundScore();
        // Every round is announced once, here, whichever panels follow: the profile, the missions and the player's
        // classification count it.
        Dispatcher::Dispatch(RoundEndedEvent{
            .RoundScore = score, .Mode = store.DominoMode(), .PlayerWon = score.Winner == BoardPlayerType::Player1});
        const bool gameEnded = store.Winner() != BoardPlayerType::None;
        if (gameEnded) {
            store.AnnounceGameEnd();
        } else if (GameStateManager::IsSavedKind(store.GameParams())) {
            // The save is requested before the panels are awaited, so it does not depend on the
            // player sitting through them.
            Dispatcher::QueueEvent(SaveGameStateEvent{
                .Board = store.SharedBoard(), .BetweenRounds = true, .Round = store.RoundScore().Round});
        }

        // A panel or an ad that throws is logged and passed over. Without the catch, the steps
        // below would not run and the match would not go on.
        try {
            if (!score.HandsCleared) {
                co_await m_BonePanel->Show();
            }
            co_await m_StatsPanel->Show();
            if (!gameEnded && IsInterstitialDue(store)) {
                co_await AdsHandler::OfferInterstitial();
            }
        } catch (const std::exception& error) {
            CrashReporter::LogException(error);
        }
        co_await WaitUntil([this] { return State() == UIScreenState::Opened; });
        RequestClose();
        Dispatcher::Dispatch(GameClosedRoundResults{});
    }

    static bool IsInterstitialDue(const DominoStore& store)
    {
        // The step is at least 1, since a configured 0 would divide by zero. With a step of 3, an
        // ad is due after rounds 1, 4 and 7, because the round number less one must be a multiple
        // of it.
        const int step = std::max(1, Hawk::IsAdjustCampaign() ? Hawk::AdjustCampaignConfig().IntRoundStep
                                                              : Hawk::AdsConfig().IntAd.InterstitialAIRoundStep);
        return store.AdvType() != EAdvType::Remote && (store.RoundScore().Round - 1) % step == 0;
    }

    Ref<UIRoundBonePanel> m_BonePanel = Bind<UIRoundBonePanel>("BonePanel");
    Ref<UIRoundStatsPanel> m_StatsPanel = Bind<UIRoundStatsPanel>("StatsPanel");
    AbsenceWatch m_Absence;
};

PIPSTONE_COMPONENT(UIGameRoundStatsScreen);

} // namespace Pipstone
