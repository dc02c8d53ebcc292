/*
 * Takes the player from the tourney screen into a match, against a remote opponent if the lobby
 * yields one and a simulated one otherwise. Pressing play checks the connection, then runs a
 * search that joins the lobby or drops into the time-out path. Outcomes that have an opponent meet
 * in StartSoon, which waits three seconds, closes the screen and sends the events that begin the
 * game. Without internet the player gets a retry box instead.
 */
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Random.h"
#include "config/Hawk.h"
#include "framework/navigation/UIScreen.h"
#include "framework/widgets/MultiLabel.h"
#include "match/rules/Seeds.h"
#include "online/match/FirebaseMatchHandler.h"
#include "platform/FirebaseAuth.h"
#include "profile/Player.h"
#include "profile/catalogues/CountryDatabase.h"
#include "profile/catalogues/PortraitDatabase.h"
#include "profile/leaderboards/TourneyStore.h"
#include "shell/audio/AudioManager.h"
#include "shell/device/InternetChecker.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {
namespace {

// The lobby is joined with this mode, simulated matches use it, and a remote match falls back to
// it when its mode number is unknown.
constexpr DominoMode TourneyMode = DominoMode::Draw;

// Fills the same MatchParams that a lobby match delivers, from random draws and the config, so
// StartSoon can treat both alike.
MatchParams SimulatedOpponent()
{
    MatchParams match;
    match.Timestamp = Clock::LocalTicks();
    match.P2Portrait = PortraitDatabase::GetRandomPortraitID();
    match.IsPlayer1 = true;
    match.P2Country = CountryDatabase::GetRandomCode();
    match.P2Name = NameGenerator::Generate();
    match.P2Points = Random::Range(100, 800);
    match.TurnMaxTime = 30;
    match.MaxScore = Hawk::GetAIMaxScore(TourneyMode);
    match.Seed = SeedGenerator::Generate();
    return match;
}

/// Shows the state of the tourney.
class UITourneyButtonHandler final : public Component {
    void OnEnable() override
    {
        // Only the unavailable state changes the text; in other states the label keeps what it
        // had.
        if (TourneyStore::Instance()->State() == TourneyState::NotAvailable) {
            m_TourneyStateLabel->SetLocalizedText(LocalizationKeyEnum::LOCKED);
        }
    }

    Ref<MultiLabel> m_TourneyStateLabel = Bind<MultiLabel>("TourneyStateLabel");
};

/// The entry to a tourney: it finds an opponent and starts the match. No menu leads here yet.
class UITourneyScreen final : public UIAnimatedScreen {
public:
    ScreenID ID() const override { return ScreenID::Tourney; }

    void RequestClose() override
    {
        UIAnimatedScreen::RequestClose();
        AudioManager::CloseClick();
    }

private:
    void OnCreate() override
    {
        m_CloseButton->Clicked.Connect(this, &UITourneyScreen::RequestClose);
        m_PlayButton->Clicked.Connect(this, &UITourneyScreen::OnPlayClicked);
        UIAnimatedScreen::OnCreate();
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        UIAnimatedScreen::OnBeginOpen(layer, payload);
        m_HeartCountLabel->SetText(std::to_string(Player::TourneyHearts()));
        // Closing does not undo the searching look, so each opening resets it; otherwise the play
        // button would stay disabled after an earlier search.
        ShowSearching(false);
    }

    void OnBeginClose() override
    {
        m_Step.Cancel();
        // The lobby is left unless the screen closes for its own match. The exchange also clears
        // the flag for the next opening.
        if (!std::exchange(m_IsStarting, false)) {
            FirebaseMatchHandler::Instance()->LeaveLobby();
        }
        UIAnimatedScreen::OnBeginClose();
    }

    void ShowSearching(bool searching)
    {
        m_PlayButton->SetInteractable(!searching);
        Object()->SetField("searching", searching);
    }

    void OnPlayClicked()
    {
        AudioManager::MenuClick();
        InternetChecker::HasInternet() ? StartSearch() : OfferRetry();
    }

    void OfferRetry()
    {
        ShowSearching(false);
        // Retry goes straight to StartSearch, since SearchLobby checks the connection itself and
        // comes back here through OnTimeout if the device is still offline.
        Dispatcher::Dispatch(ShowMessageBoxEvent{.MessageText = LocalizationKeyEnum::UNABLE_CONNECT,
                                                 .OkButtonText = LocalizationKeyEnum::RETRY,
                                                 .CancelButtonText = LocalizationKeyEnum::HOME,
                                                 .OkAction = IfAlive(this, &UITourneyScreen::StartSearch),
                                                 .CancelAction = IfAlive(this, &UITourneyScreen::RequestClose)});
    }

    void StartSearch()
    {
        ShowSearching(true);
        m_Step = Run(SearchLobby());
    }

    Task<> SearchLobby()
    {
        if (!InternetChecker::HasInternet() || !FirebaseAuth::CurrentUser()) {
            co_await Delay(500ms);
            OnTimeout();
        } else if (Player::HasPendingData() && !co_await Player::ProcessPendingData()) {
            // Pending data that cannot be processed keeps the player out of the lobby; OnTimeout
            // then picks the simulated opponent or the retry box.
            OnTimeout();
        } else {
            const Ref<FirebaseMatchHandler> handler = FirebaseMatchHandler::Instance();
            handler->InitializeLobby();
            // The time-out is the configured seconds plus a random extra: 20 with a draw of 7
            // gives 27.
            handler->JoinLobby(
                static_cast<int>(TourneyMode), SaturatingAdd(Hawk::MatchConfig().LobbyTimeoutSec, Random::Range(0, 15)),
                IfAlive(this, &UITourneyScreen::OnMatchStart), IfAlive(this, &UITourneyScreen::OnMatchStartFailed),
                IfAlive(this, &UITourneyScreen::OnTimeout));
        }
    }

    void OnMatchStart(const MatchParams& match)
    {
        StartSoon({.DominoMode = EnumFromNumber<DominoMode>(match.Mode).value_or(TourneyMode),
                   .AdvType = EAdvType::Remote,
                   .MatchParams = match,
                   .TourneyMatch = true});
    }

    void OnMatchStartFailed(MatchMakerResult result)
    {
        Log::Warning("OnMatchStartFailed {}", EnumName(result));
        SeatSimulatedOpponent();
    }

    // Serves the lobby's own time-out and the early exits of SearchLobby, so it has to check the
    // connection afresh.
    void OnTimeout() { InternetChecker::HasInternet() ? SeatSimulatedOpponent() : OfferRetry(); }

    void SeatSimulatedOpponent()
    {
        StartSoon({.DominoMode = TourneyMode,
                   .AdvType = EAdvType::Faker,
                   .MatchParams = SimulatedOpponent(),
                   .TourneyMatch = true});
    }

    void StartSoon(const GameParams& gameParams)
    {
        // The parameters are captured by value because the callback runs after this function has
        // returned.
        m_Step = RunAfter(3s, [this, gameParams] {
            // Set before RequestClose, so that OnBeginClose sees it and does not leave the lobby.
            m_IsStarting = true;
            RequestClose();
            Dispatcher::Dispatch(StartGameEvent{.GameParams = gameParams});
            Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::Game, .Payload = gameParams});
        });
    }

    Ref<Button> m_CloseButton = Bind<Button>("CloseButton");
    Ref<Button> m_PlayButton = Bind<Button>("PlayButton");
    Ref<MultiLabel> m_HeartCountLabel = Bind<MultiLabel>("HeartCountLabel");
    /// The screen is closing to make way for its match, which must not be given up.
    bool m_IsStarting = false;
    // Holds the running search or the delayed start, whichever came last, so one Cancel in
    // OnBeginClose covers both.
    TaskHandle m_Step;
};

} // namespace

PIPSTONE_COMPONENT(UITourneyButtonHandler);
PIPSTONE_COMPONENT(UITourneyScreen);

} // namespace Pipstone
