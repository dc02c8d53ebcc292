/*
 * Dispatches match events and checks what the store makes of them: the coins it takes, the matches
 * it saves and forgets, the reminder it announces and the analytics that get logged. The fixture
 * observes the store and subscribes to the analytics, so a test compares two records with what it
 * dispatched.
 */
#include "shell/store/GlobalStore.h"

#include "config/Hawk.h"
#include "profile/Player.h"
#include "screens/setup/ComputerMatch.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/events/GlobalEvents.h"
#include "support/GameTest.h"

namespace Pipstone {
namespace {

using testing::ElementsAre;

class GlobalStoreTest : public GameTest, public IObserver {
protected:
    GlobalStoreTest()
    {
        Hawk::Initialize(RemoteFetch::No);
        GlobalStore::Instance().RegisterObserver(this);
        // Drops anything heard while registering, so that a test starts with an empty record.
        m_Heard.clear();
    }

    void Refresh(const FluxEvent& event) override { m_Heard.push_back(event); }

    std::vector<FluxEvent> m_Heard;
    std::vector<std::string> m_Analytics;
    // Declared after `m_Analytics`, which the callback writes to, so that the vector exists before
    // the subscription and outlives it.
    Subscription m_Listening = FirebaseAnalytics::EventLogged().Subscribe(
        [this](const std::string& name, const LoggerParameters&) { m_Analytics.push_back(name); });
};

TEST_F(GlobalStoreTest, OnlyTheStartOfARandomOnlineMatchCostsTheStake)
{
    const int coins = Player::Coins();
    Dispatcher::Dispatch(StartGameEvent{.GameParams = {.MatchType = MatchType::RemoteFriend}});
    Dispatcher::Dispatch(StartGameEvent{.GameParams = CreateFirstMatch()});
    Dispatcher::Dispatch(OnGameRestartEvent{.Rematch = true});
    EXPECT_EQ(Player::Coins(), coins);
    // With nothing set, the event stands for a random online match, the only one of these four
    // that costs 100 coins.
    Dispatcher::Dispatch(StartGameEvent{});
    EXPECT_EQ(Player::Coins(), coins - 100);
}

TEST_F(GlobalStoreTest, ASavedMatchIsAnnouncedAsAReminderAndSurvivesAnOnlineMatch)
{
    Dispatcher::Dispatch(StartGameEvent{.GameParams = CreateFirstMatch()});
    const auto board = std::make_shared<Board>(BoardSetup{.Player2 = BoardPlayer(BoardPlayerType::Player2, 1, 30)});
    // Forgets what the start of the match announced, so that the count below is about the save
    // alone.
    m_Heard.clear();
    Dispatcher::Dispatch(SaveGameStateEvent{.Board = board, .BetweenRounds = true, .Round = 1});
    ASSERT_EQ(m_Heard.size(), 1U);
    const PendingNotification& reminder = m_Heard[0].As<OnNotificationSet>()->Notification;
    EXPECT_EQ(reminder.NotificationType(), NotificationType::ContinueLosingRematch);
    EXPECT_EQ(*reminder.Data().Find(FieldType::P2Points), "30");

    Dispatcher::Dispatch(StartGameEvent{});
    Dispatcher::Dispatch(GameEndedEvent{.Board = board, .MatchType = MatchType::RemoteRandom});
    // The online match was played on the same board, yet the saved match is still there with its
    // 30 points.
    EXPECT_EQ(GlobalStore::Instance().StateManager().GetState(DominoMode::Draw).value().P2TotalScore, 30);

    Dispatcher::Dispatch(OnOldGameScrappedEvent{.DominoMode = DominoMode::Draw});
    EXPECT_FALSE(GlobalStore::Instance().StateManager().GetState(DominoMode::Draw));
    EXPECT_EQ(Player::TotalLosses(), 2);
}

TEST_F(GlobalStoreTest, OnlyTheMatchPlayedAgainAfterTheTutorialIsSaved)
{
    GameParams tutorial = CreateFirstMatch();
    tutorial.Tutorial = true;
    Dispatcher::Dispatch(StartGameEvent{.GameParams = tutorial});
    EXPECT_FALSE(GlobalStore::Instance().StateManager().GetState(DominoMode::Draw));
    // `Tutorial` is still set in these parameters, so it is the restart that makes the match one
    // to save.
    Dispatcher::Dispatch(OnGameRestartEvent{.Rematch = true, .GameParams = tutorial});
    EXPECT_TRUE(GlobalStore::Instance().StateManager().GetState(DominoMode::Draw));
}

TEST_F(GlobalStoreTest, AnalyticsNameTheModeAndTheOpponent)
{
    Dispatcher::Dispatch(StartGameEvent{.GameParams = CreateComputerMatch(DominoMode::Draw, MatchLength::Fast)});
    // Only the mode and the kind of opponent are given. The defaults of the other fields make the
    // name end in `_Lost`.
    Dispatcher::Dispatch(GameEndedEvent{.Mode = DominoMode::AllFives, .EndedAdv = EAdvType::Faker});
    EXPECT_THAT(m_Analytics,
                ElementsAre("GameStarted_Offline", "GameStarted_Draw_AI", "GameStarted_Draw", "GameStarted",
                            "GameStarted_FastMode", "GameEnded", "GameEnded_AllFives_vsFake_Lost"));
}

} // namespace
} // namespace Pipstone
