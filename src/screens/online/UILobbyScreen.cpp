/*
 * Takes a request from the opening of the lobby to the start of its match. A request with match
 * parameters goes on to the presentation, a simulated rematch after a check of its age. One
 * without them runs a real or a simulated search, and a real search that fails can still end with
 * a simulated opponent. The successful paths meet in ShowOpponent and StartGame. Two members
 * outlast the single steps: m_HoldsChannel tells the closing whether the channel is still the
 * lobby's to close, and m_Closings ties the answer of a message box to the opening that asked.
 */
#include "screens/online/UILobbyScreen.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Random.h"
#include "base/Text.h"
#include "config/Hawk.h"
#include "online/match/FirebaseCommunicator.h"
#include "online/match/FirebaseMatchHandler.h"
#include "platform/CrashReporter.h"
#include "platform/FirebaseAuth.h"
#include "profile/LevelManager.h"
#include "profile/Player.h"
#include "screens/online/ProfileUpload.h"
#include "screens/online/SimulatedOpponent.h"
#include "screens/setup/MatchStart.h"
#include "services/analytics/AnalyticsManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/device/InternetChecker.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {
namespace {

using enum LocalizationKeyEnum;

// The lower bound of the configured timeout: a setting of 5 becomes 10, while one of 30 stays 30.
constexpr int ShortestLobbyTimeout = 10;
constexpr Seconds TimeBeforeBackButton = 1.5s;
constexpr Seconds PresentationTime = 3s;

} // namespace

PIPSTONE_COMPONENT(UILobbyScreen);

void UILobbyScreen::OnCreate()
{
    UIAnimatedScreen::OnCreate();
    m_BackButton->Clicked.Connect(this, &UILobbyScreen::RequestClose);
}

void UILobbyScreen::OnBeginOpen(int layer, const std::any& payload)
{
    const auto* request = std::any_cast<GameParams>(&payload);
    m_GameParams = request ? *request : GameParams();
    // A simulated rematch brings match parameters too, but its offer may turn out to be too old.
    // The second seat therefore stays vacant until OnFakerRematch has checked it.
    const bool knowsOpponent = m_GameParams.MatchParams && !m_GameParams.FakerRematch;
    m_HoldsChannel = knowsOpponent;

    m_BackButton->SetActive(false);
    m_SearchingAnimator->SetBool("IsSearching", false);
    m_SearchingAnimator->SetBool("IsStaked", !knowsOpponent);
    m_GameModeLabel->SetLocalizedText(KeyFromName(ToUpper(EnumName(m_GameParams.DominoMode))));
    m_PrizePanel->SetActive(!knowsOpponent);
    m_PrizeLabel->SetText("0");
    m_P1Seat->Show(Player::Name(), Player::PortraitID(), Player::Country(), Player::Level());
    m_P1Seat->BetLabel().SetText("0");
    m_P2Seat->ShowVacant();
    if (knowsOpponent) {
        // The level is worked out from the experience before ShowOpponent reads it.
        m_GameParams.MatchParams->P2Level = LevelManager::GetLevelFromExp(m_GameParams.MatchParams->P2XP);
        ShowOpponent();
    }
    FirebaseMatchHandler::Instance()->InitializeLobby();
    UIAnimatedScreen::OnBeginOpen(layer, payload);
}

void UILobbyScreen::OnOpenFinished()
{
    if (m_GameParams.MatchParams) {
        m_P1Seat->BetLabel().SetText("");
        // FakerRematch counts only together with match parameters. Without them the request goes
        // through the search below.
        Run(m_GameParams.FakerRematch ? OnFakerRematch() : StartGame());
    } else if (!InternetChecker::HasInternet()) {
        ShowUnableToConnect();
    } else {
        AudioManager::PlayClip(AudioType::WaitingPlayer);
        Run(SimulatedOpponent::IsDue() ? StartFakerMatch() : JoinLobby());
    }
}

void UILobbyScreen::OnBeginClose()
{
    // Raised with each closing, so that the actions handed out during this opening no longer match
    // the count.
    ++m_Closings;
    CancelTasks();
    FirebaseMatchHandler::Instance()->LeaveLobby();
    // StartGame lowers the flag before the table takes over, so a closing that follows leaves the
    // channel to the match. The exchange keeps a later closing from closing it again.
    if (std::exchange(m_HoldsChannel, false)) {
        FirebaseCommunicator::Instance().Close();
    }
    UIAnimatedScreen::OnBeginClose();
}

Task<> UILobbyScreen::JoinLobby()
{
    // A preparation that fails is handled like a search that ran out: with a connection it leads
    // to a simulated opponent, without one to the message box.
    if (!co_await PrepareSearch(Search::Real)) {
        OnTimeout();
        co_return;
    }
    // A failure seats the simulated opponent directly, whereas a timeout looks at the connection
    // first.
    const auto onFailed = [this](MatchMakerResult result) {
        AnalyticsManager::LogEvent("LOBBY_FAILED_FIND");
        Log::Warning("OnMatchStartFailed {}", EnumName(result));
        PrepareFaker();
    };
    const auto onTimeout = [this] {
        AnalyticsManager::LogEvent("LOBBY_TIMEOUT_FIND");
        OnTimeout();
    };
    AnalyticsManager::LogEvent("LOBBY_JOINED");
    // An earlier search of this opening has ended the lobby along with itself.
    FirebaseMatchHandler::Instance()->InitializeLobby();
    // The callbacks can arrive long after this call, hence IfAlive around each of them. The
    // configured timeout is raised to the lower bound where needed.
    FirebaseMatchHandler::Instance()->JoinLobby(
        static_cast<int>(m_GameParams.DominoMode), std::max(Hawk::MatchConfig().LobbyTimeoutSec, ShortestLobbyTimeout),
        IfAlive(this, &UILobbyScreen::OnMatchStart), IfAlive(this, onFailed), IfAlive(this, onTimeout));
    co_await Delay(TimeBeforeBackButton);
    m_BackButton->SetActive(true);
}

Task<> UILobbyScreen::StartFakerMatch()
{
    AnalyticsManager::LogEvent("LOBBY_FORCED_FH");
    if (co_await PrepareSearch(Search::Simulated)) {
        const Seconds searchTime = SimulatedOpponent::SearchTime();
        co_await Delay(TimeBeforeBackButton);
        m_BackButton->SetActive(true);
        // The time already spent on the back button is taken off, but at least one second remains.
        // A search time of 6 s waits 1.5 s and then 4.5 s; one of 2 s waits 1.5 s and then 1 s, so
        // 2.5 s in all.
        co_await Delay(std::max<Seconds>(searchTime - TimeBeforeBackButton, 1s));
    }
    OnTimeout();
}

Task<bool> UILobbyScreen::PrepareSearch(Search search)
{
    // Gives the false that ends the preparation. The reason is logged for a real search and left
    // out for a simulated one.
    const auto giveUp = [search](const char* reason) {
        if (search == Search::Real) {
            AnalyticsManager::LogEvent(reason);
        }
        return false;
    };
    if (!InternetChecker::HasInternet() || !FirebaseAuth::CurrentUser()) {
        co_await Delay(500ms);
        co_return giveUp("LOBBY_NO_INTERNET");
    }
    m_SearchingAnimator->SetBool("IsSearching", true);
    // The upload comes before the coins move, so a failed one ends the search with no stake put
    // down.
    if (!co_await UploadPendingChanges()) {
        co_return giveUp("LOBBY_PENDING_FAILED");
    }
    co_await Delay(1500ms);

    const int stake = Hawk::MatchConfig().MatchCost;
    Dispatcher::Dispatch(
        OnCoinAnimation{.UseCoins = true, .Amount = stake, .Delay = 1500, .SourceAnchor = m_CoinPrizeTarget});
    co_await Delay(450ms);
    m_P1Seat->BetLabel().AnimateIntText(0, stake, "", "", 1.5s);
    // The prize is both stakes together: a stake of 500 counts up to 1000. The saturating sum
    // stops at the limit of int instead of overflowing.
    m_PrizeLabel->AnimateIntText(0, SaturatingAdd(stake, stake), "", "", 1.5s);
    co_return true;
}

void UILobbyScreen::OnMatchStart(MatchParams matchParams)
{
    // The mode arrives as a plain number, which need not name a known mode. An unknown one is
    // reported, and the search goes on as if it had timed out.
    const std::optional<DominoMode> mode = EnumFromNumber<DominoMode>(matchParams.Mode);
    if (!mode) {
        CrashReporter::LogException("Lobby.OnMatchStart: MatchParams Failed");
        // Closed by hand, because m_HoldsChannel is not set yet and OnBeginClose would leave the
        // channel open.
        FirebaseCommunicator::Instance().Close();
        OnTimeout();
        return;
    }
    matchParams.P2Level = SimulatedOpponent::GenP2Level(Player::Level());
    m_GameParams.MatchParams = std::move(matchParams);
    m_GameParams.AdvType = EAdvType::Remote;
    m_GameParams.DominoMode = *mode;
    // From here until the table takes over, closing the lobby must close the channel as well.
    m_HoldsChannel = true;
    ShowOpponent();
    AnalyticsManager::LogEvent("LOBBY_SUCCESS_FIND");
    Run(StartGame());
}

void UILobbyScreen::OnTimeout()
{
    InternetChecker::HasInternet() ? PrepareFaker() : ShowUnableToConnect();
}

void UILobbyScreen::PrepareFaker()
{
    // Names the part under way, so that the report tells a failure in seating from one in showing.
    const char* step = "seating";
    try {
        SimulatedOpponent::Seat(m_GameParams);
        step = "showing";
        ShowOpponent();
        Run(StartGame());
    } catch (const std::exception& error) {
        CrashReporter::SetCustomKey("PFLineLast", step);
        CrashReporter::LogException(error);
        // No match follows from here, so the player needs the button to leave.
        m_BackButton->SetActive(true);
    }
}

Task<> UILobbyScreen::OnFakerRematch()
{
    if (InternetChecker::HasInternet()) {
        co_await Delay(Milliseconds(Random::Range(1000, 5000)));
    }
    // Measured after the random wait, so the wait counts towards the age. With a limit of 2
    // minutes, an offer exactly 2 minutes old is still taken and an older one is turned down.
    const Ticks offerAge = Clock::LocalTicks() - m_GameParams.FakerDateTicks;
    // Asked again because the connection may have dropped during the wait.
    if (!InternetChecker::HasInternet()) {
        ShowUnableToConnect();
    } else if (offerAge > Hawk::NotificationsConfig().FakerTimeoutMin * TicksPerMinute) {
        Dispatcher::QueueEvent(ShowMessageBoxEvent{.MessageText = PLAYER_NOT_FOUND,
                                                   .OkButtonText = HOME,
                                                   .OkAction = WhileThisOpeningLasts([this] { RequestClose(); })});
    } else {
        m_GameParams.IntroMatch = Hawk::IsIntroMatch();
        m_PrizePanel->SetActive(false);
        ShowOpponent();
        co_await StartGame();
    }
}

void UILobbyScreen::ShowOpponent()
{
    // value() throws when there are no match parameters, so they have to be stored before this is
    // called.
    const MatchParams& match = m_GameParams.MatchParams.value();
    m_P2Seat->Show(match.P2Name, match.P2Portrait, match.P2Country, match.P2Level);
    m_P2Seat->BetLabel().SetText(std::to_string(Hawk::MatchConfig().MatchCost));
}

Task<> UILobbyScreen::StartGame()
{
    m_SearchingAnimator->SetBool("IsSearching", false);
    AudioManager::PlayClip(AudioType::FoundPlayer);
    co_await Delay(PresentationTime);
    // Under another screen the navigation would be dropped, with the stake already paid.
    co_await WaitUntil([this] { return State() == UIScreenState::Opened; });
    // Lowered before StartMatch, because the table opens in place of this screen. If it were still
    // raised, the lobby's closing would cut the channel that the match needs.
    m_HoldsChannel = false;
    StartMatch(m_GameParams, TableOpening::InPlaceOfActive);
}

void UILobbyScreen::ShowUnableToConnect()
{
    m_SearchingAnimator->SetBool("IsSearching", false);
    // Retry starts a real search, whichever path led here, and comes back to this box if the
    // connection is still missing.
    Dispatcher::QueueEvent(ShowMessageBoxEvent{.MessageText = UNABLE_CONNECT,
                                               .OkButtonText = RETRY,
                                               .CancelButtonText = HOME,
                                               .OkAction = WhileThisOpeningLasts([this] { Run(JoinLobby()); }),
                                               .CancelAction = WhileThisOpeningLasts([this] { RequestClose(); })});
}

std::function<void()> UILobbyScreen::WhileThisOpeningLasts(std::function<void()> action)
{
    // The count is copied when the action is wrapped. An action wrapped at count 3 does nothing
    // once a closing has made it 4, even if the lobby is open again. IfAlive covers the case that
    // the screen itself has gone.
    return IfAlive(this, [this, closings = m_Closings, action = std::move(action)] {
        if (closings == m_Closings) {
            action();
        }
    });
}

} // namespace Pipstone
