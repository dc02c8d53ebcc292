/*
 * Connects the table's screen to the match in `DominoStore`. Opening it passes the payload to the
 * store two frames later, and the store's events come back through `Refresh`. Focus, back presses,
 * opening and closing are sent on as events. When the end of the game is to be shown, a coroutine
 * offers an ad after an ordinary match and then opens the results over the table.
 */
#include "ads/game/AdsHandler.h"
#include "config/Hawk.h"
#include "engine/widgets/Controls.h"
#include "framework/navigation/UIScreen.h"
#include "match/store/DominoStore.h"
#include "match/store/GameState.h"
#include "profile/catalogues/ThemeDatabase.h"
#include "screens/panels/TutorialRequest.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/events/GlobalEvents.h"
#include "shell/store/GlobalStore.h"
#include "table/screens/MatchNavigation.h"

namespace Pipstone {

/// The table. Its payload is the `GameParams` of a new match or the `GameState` of a saved one.
class UIGameScreen final : public UIAnimatedScreen {
public:
    ScreenID ID() const override { return ScreenID::Game; }

    void Refresh(const FluxEvent& fluxEvent) override
    {
        UIAnimatedScreen::Refresh(fluxEvent);
        if (fluxEvent.Is<OnGameBackgroundThemeChanged>()) {
            OnThemeChanged();
        } else if (fluxEvent.Is<OnGameRestartEvent>()) {
            // A replay after the tutorial is an ordinary match, so its end offers an ad and logs
            // no onboarding event.
            m_IsTutorial = false;
            DominoStore::Instance()->Restart();
        } else if (fluxEvent.Is<GameShowEndGameResults>()) {
            // Started as a task, since it may have to wait for an ad and for other screens to
            // close.
            Run(StartShowResults());
        }
    }

private:
    void OnCreate() override
    {
        UIAnimatedScreen::OnCreate();
        // `Refresh` serves both stores, which is why it tells events apart by their type.
        GlobalStore::Instance().RegisterObserver(this);
        DominoStore::Instance()->RegisterObserver(this);
        OnThemeChanged();
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        // The pointer form of the cast gives null for another type instead of throwing, so a
        // resumed `GameState` passes through and leaves `m_GameParams` as it was.
        if (const auto* params = std::any_cast<GameParams>(&payload)) {
            m_GameParams = *params;
            m_IsTutorial = params->Tutorial;
        }
        UIAnimatedScreen::OnBeginOpen(layer, payload);
        Run(InitializeDomino(payload));
    }

    void OnOpenFinished() override
    {
        Dispatcher::Dispatch(OnGameOpen{});
        // The tutorial and the rules message exclude each other. The rules come up only for a new
        // match in a mode whose rules were not yet seen.
        if (m_IsTutorial) {
            FirebaseAnalytics::LogEvent("OnBoardingStart");
        } else if (m_GameParams && !Hawk::HasSeenRules(m_GameParams->DominoMode)) {
            ExplainRules(m_GameParams->DominoMode);
        }
    }

    void OnFocused() override
    {
        UIAnimatedScreen::OnFocused();
        Dispatcher::Dispatch(GamePausedEvent{.IsPaused = false});
    }

    void OnFocusLost() override
    {
        UIAnimatedScreen::OnFocusLost();
        Dispatcher::Dispatch(GamePausedEvent{.IsPaused = true});
    }

    void OnBackButtonPress() override { Dispatcher::Dispatch(GameOnBackButtonPress{}); }

    void OnBeginClose() override
    {
        // Tasks are cancelled first, so that a pending start of the match or opening of the
        // results cannot carry on after the table has closed.
        CancelTasks();
        Dispatcher::Dispatch(OnGameClose{});
        // Its pointer would otherwise stay over the next screen.
        Dispatcher::Dispatch(ClosePanelEvent{.PanelID = PanelID::Tutorial});
        UIAnimatedScreen::OnBeginClose();
    }

    void OnCloseFinished() override
    {
        // A finished tutorial has set `m_TutorialComplete` by now, so only one that was left early
        // counts as skipped.
        if (m_IsTutorial && !m_TutorialComplete) {
            FirebaseAnalytics::LogEvent("OnBoardingSkipped");
        }
    }

    void OnQuit() override
    {
        if (DominoStore::Instance()->GameActive()) {
            AnalyticsManager::LogEvent(AnalyticsEvent::game_leave);
        }
    }

    void OnThemeChanged() { m_Background->SetSprite(ThemeDatabase::SelectedGameBackground().GetBackground()); }

    // The payload is taken by value, because the coroutine outlives the call to `OnBeginOpen` that
    // passed it by reference.
    static Task<> InitializeDomino(std::any payload)
    {
        // The table's parts start meanwhile.
        co_await NextFrame();
        co_await NextFrame();
        if (const auto* params = std::any_cast<GameParams>(&payload)) {
            DominoStore::Instance()->InitializeWithParams(*params);
        } else if (const auto* state = std::any_cast<GameState>(&payload)) {
            DominoStore::Instance()->InitializeWithState(*state);
        }
    }

    static void ExplainRules(DominoMode mode)
    {
        using enum LocalizationKeyEnum;
        // Indexed by the numeric value of the mode, so the order here must follow the enum: 0
        // picks `DRAW_INFO`, and a value of 3 would make `at` throw.
        constexpr std::array Summaries{DRAW_INFO, BLOCK_INFO, ALLFIVES_INFO};
        // Registered before the panel opens, so the message is not repeated even if the player
        // closes it at once.
        Hawk::RegisterSeenRules(mode);
        const TutorialRequest request{.Message = Summaries.at(static_cast<std::size_t>(mode)),
                                      .MessageHeight = 900,
                                      .TimeAlive = Hawk::TutorialConfig().MsgAutoCloseSec};
        Dispatcher::QueueEvent(OpenPanelEvent{.PanelID = PanelID::Tutorial, .Payload = request});
    }

    Task<> StartShowResults()
    {
        if (m_IsTutorial) {
            // Set before the first wait, so that closing the table while the results are opening
            // does not log a skipped tutorial.
            m_TutorialComplete = true;
            FirebaseAnalytics::LogEvent("OnBoardingEnd");
        } else {
            co_await AdsHandler::OfferInterstitial();
        }
        // Only a `RemoteRandom` match gets the results screen with a bet.
        const bool staked = DominoStore::Instance()->MatchType() == MatchType::RemoteRandom;
        co_await OpenOverTable(staked ? ScreenID::BetGameResults : ScreenID::NoBetGameResults);
    }

    Ref<Image> m_Background = Bind<Image>("Felt");
    /// Nothing when a saved match was resumed.
    std::optional<GameParams> m_GameParams;
    bool m_IsTutorial = false;
    bool m_TutorialComplete = false;
};

PIPSTONE_COMPONENT(UIGameScreen);

} // namespace Pipstone
