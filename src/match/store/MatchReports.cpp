/*
 * Turns the store's current state into log records and hands them to GameServicesTracker. Both
 * reports read the store during the call, so it must still hold the result of the round or match
 * concerned. Only the score of a match needs a signed-in user and has its answer passed on, as a
 * RegisteredScore event.
 */
#include "match/store/MatchReports.h"

#include "base/Numbers.h"
#include "match/store/DominoStore.h"
#include "platform/CrashReporter.h"
#include "platform/FirebaseAuth.h"
#include "profile/leaderboards/LeaderboardEvents.h"
#include "profile/logs/MatchLogs.h"
#include "services/webapi/GameServicesTracker.h"

namespace Pipstone {

namespace {

void SendScoreOf(const DominoStore& store, std::string userID)
{
    // The time goes out in thousandths: 90 seconds become 90000, and a product too large for the
    // type stops at its limit instead of wrapping round.
    const ScoreLog log{.GameType = store.MatchType(),
                       .GameMode = store.DominoMode(),
                       .Success = store.Winner() == BoardPlayerType::Player1,
                       .AdvType = store.AdvType(),
                       .Time = SaturatingMultiply(store.ElapsedSeconds(), 1000),
                       .FirebaseID = std::move(userID)};
    // By the time of the answer the store may be in another match.
    const RegisteredScore notice{.MatchType = log.GameType, .Winner = log.Success};
    // The lambda holds a copy of the notice and ignores what it is called with, so the event is
    // the same whatever the answer says.
    GameServicesTracker::GetService(std::make_shared<LogScoreService>(log),
                                    [notice](const auto&...) { Dispatcher::QueueEvent(notice); });
}

} // namespace

void MatchReports::OnRoundEnded(const DominoStore& store)
{
    // The seed and the order of the players come from one key. IsP1 is true when the deal did not
    // reverse the players.
    const DealKey deal = store.Board().DealtWith();
    const RoundScore score = store.RoundScore();
    const RoundLog log{.Seed = deal.Seed,
                       .GameType = store.MatchType(),
                       .GameMode = store.DominoMode(),
                       .AdvType = store.AdvType(),
                       .IsP1 = !deal.ReversePlayers,
                       .Success = score.Winner == BoardPlayerType::Player1,
                       .P1Points = score.P1RoundScore,
                       .P2Points = score.P2RoundScore,
                       .P1Hand = store.Player1().StartBonesStr(),
                       .P2Hand = store.Player2().StartBonesStr(),
                       .BoneyardDrawCount = store.Player1().BoneyardDrawCount()};
    // No callback is given, so nothing here follows from the answer.
    GameServicesTracker::GetService(std::make_shared<LogRoundService>(log));
}

void MatchReports::SendScore(const DominoStore& store)
{
    try {
        // Without a user no score is sent, and no RegisteredScore follows.
        if (FirebaseAuth::CurrentUser()) {
            SendScoreOf(store, FirebaseAuth::CurrentUserId());
        }
    } catch (const std::exception& error) {
        // The results must open all the same.
        CrashReporter::LogException(error);
    }
}

} // namespace Pipstone
