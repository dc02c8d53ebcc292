/*
 * Checks that the kinds of mission can be completed, and that they complete at the right moment.
 * The first test plays real matches through the store, with a planner that tries out random rounds
 * on copies of the board and missions, and picks the one that helps the missions most. The other
 * tests skip the play: they build single missions from saved data, hand them events and boards
 * made for the purpose, and look at their state or save. A mission stops being active once it
 * completes, and the planner, the observer and the tests all rely on that.
 */
#include "base/Random.h"
#include "framework/localization/LocalizedText.h"
#include "match/rules/RoundRules.h"
#include "match/store/DominoStore.h"
#include "profile/missions/MissionManager.h"
#include "shell/events/GlobalEvents.h"
#include "shell/store/GlobalStore.h"
#include "support/GameTest.h"

#include <deque>
#include <random>

namespace Pipstone {
namespace {

using enum MissionIdentifier;
using enum BoardPlayerType;
using enum DominoMode;

/// Every mission at once, following both stores as the manager does for the day's three.
class EveryMission : public IObserver {
public:
    EveryMission()
    {
        // The targets don't hang on whatever the game happened to draw before.
        Random::Seed(1);
        std::ranges::for_each(Missions, &BaseMissionInfo::Activate);
        GlobalStore::Instance().RegisterObserver(this);
        DominoStore::Instance()->RegisterObserver(this);
    }

    void Refresh(const FluxEvent& event) override
    {
        // Events can arrive before a board exists, in which case the missions get a null board. A
        // finished mission is skipped, so later events cannot change it.
        const Ref<DominoStore> store = DominoStore::Instance();
        for (BaseMissionInfo& mission : Missions) {
            if (mission.IsActive()) {
                mission.Evaluate(event, store->HasBoard() ? &store->Board() : nullptr);
            }
        }
    }

    std::vector<std::string> Unfinished() const
    {
        std::vector<std::string> names;
        for (const BaseMissionInfo& mission : Missions) {
            if (mission.IsActive()) {
                names.push_back(MissionName(mission.ID()));
            }
        }
        return names;
    }

    // Loaded before the constructor's body runs, so the missions are there to be activated.
    std::vector<BaseMissionInfo> Missions = MissionCatalogue::Load().AllMissions;
};

/// One thing that the player to move does at the table.
struct Choice {
    enum class Kind { Move, Draw, Pass };

    Kind Type = Kind::Pass;
    Pipstone::Bone Bone;
    // Empty when the move offers no end to choose from.
    std::optional<BoneEnding> Ending;
};

/// How far a way of playing a round would take the missions, compared in this order.
struct Outcome {
    int Completed = 0;
    int Progress = 0;
    bool IsWon = false;
    int Lead = 0;

    // The comparison follows the order of declaration, so moving a member changes which plan wins.
    // One completed mission in a lost round beats none in a round won by 50.
    auto operator<=>(const Outcome&) const = default;
};

class MissionKindsTest : public GameTest {
protected:
    /// Plays for both sides, and chooses the bones that are drawn, as the test holds every hand. At the start of a
    /// round it tries many random ways of playing it on copies of the board, with copies of the missions hearing what
    /// the table would tell them, and then plays the way that does the unfinished missions the most good: one that
    /// completes some, or else takes them furthest, or else wins by the most. The missions themselves only ever hear
    /// the real play. The choices draw from a sequence of the test's own, so that the play stays the same whatever the
    /// game draws for.
    void TakeTurn(const Board& board, int round, const std::vector<BaseMissionInfo>& missions)
    {
        // A plan covers the rest of a round, and a new one is made when it runs out or when its
        // next choice is not possible on the real table.
        if (m_Plan.empty() || !Fits(board, m_Plan.front())) {
            m_Plan = Plan(board, round, missions);
        }
        const Choice choice = m_Plan.front();
        m_Plan.pop_front();
        // Read before anything is dispatched, since the events below can pass the turn.
        const BoardPlayerType player = board.CurrentPlayer().PlayerType();
        if (choice.Type == Choice::Kind::Move) {
            Dispatcher::Dispatch(
                GameOnBeginMove{.Bone = choice.Bone, .BoneEnding = choice.Ending, .PlayerType = player});
            Dispatcher::Dispatch(GameOnFinishedMove{});
        } else if (choice.Type == Choice::Kind::Draw) {
            Dispatcher::Dispatch(GameEndDraw{.PlayerType = player, .Bone = choice.Bone});
        } else {
            // Only the opponent's pass is announced, and the planner below does the same, so that
            // its missions hear what the real ones will.
            if (player == Player2) {
                Dispatcher::Dispatch(GameAdvInformSkip{});
            }
            Dispatcher::Dispatch(GameSkipMove{});
        }
    }

    void PlayMatch(DominoStore& store, DominoMode mode, int seed, const std::vector<BaseMissionInfo>& missions)
    {
        const GameParams params{.MatchType = MatchType::LocalSingle,
                                .DominoMode = mode,
                                .AdvType = EAdvType::Ai,
                                .MatchParams = MatchParams{.IsPlayer1 = true, .MaxScore = 150, .Seed = seed}};
        // Missions that count within one match start again at this event, so it goes out before
        // the first move.
        Dispatcher::Dispatch(StartGameEvent{.GameParams = params});
        store.InitializeWithParams(params);
        for (int round = 1; store.GameActive(); ++round) {
            // What is left of the last round's plan belongs to another deal.
            m_Plan.clear();
            while (!store.RoundFinished()) {
                TakeTurn(store.Board(), round, missions);
            }
            // Taken while the finished round is still in the store, before the results are closed.
            const RoundScore score = store.RoundScore();
            Dispatcher::Dispatch(
                RoundEndedEvent{.RoundScore = score, .Mode = mode, .PlayerWon = score.Winner == Player1});
            store.AnnounceGameEnd();
            StepFrames(3);
            // The loop relies on this to bring on the next round or to end the match.
            Dispatcher::Dispatch(GameClosedRoundResults{});
        }
    }

    /// An active mission whose targets are these members of its saved data.
    static BaseMissionInfo Mission(MissionIdentifier id, const std::string& targets = "")
    {
        const std::vector<BaseMissionInfo> missions = MissionCatalogue::Load().AllMissions;
        // The ID must be in the catalogue, as the result of the search is used unchecked. The
        // mission is copied out because the list ends with this method.
        BaseMissionInfo mission = *std::ranges::find(missions, id, &BaseMissionInfo::ID);
        // `State` 1 makes the mission active. The comma is added only after targets, so none at
        // all give `{"State":1}`.
        mission.Initialize("{" + targets + (targets.empty() ? "" : ",") + R"("State":1})");
        return mission;
    }

private:
    // Tells whether a planned choice is still legal on the real board.
    static bool Fits(const Board& board, const Choice& choice)
    {
        switch (choice.Type) {
        case Choice::Kind::Move:
            // The bone must be the same, and either neither side names an end or the planned end
            // is among those offered. Ends are compared by ID, because the planned one comes from
            // a copy of the board.
            return std::ranges::any_of(board.ValidMoves(), [&](const ValidMove& move) {
                return move.Bone == choice.Bone &&
                       (move.Endings.empty() ? !choice.Ending
                                             : choice.Ending && std::ranges::count(move.Endings, choice.Ending->ID,
                                                                                   &BoneEnding::ID) > 0);
            });
        case Choice::Kind::Draw:
            // Drawing is allowed only without a valid move, and the chosen bone must still be in
            // the boneyard.
            return board.ValidMoves().empty() && std::ranges::count(board.Boneyard(), choice.Bone) > 0;
        case Choice::Kind::Pass:
            return board.ValidMoves().empty() && board.Boneyard().empty();
        }
        return false;
    }

    template <class Item>
    const Item& Pick(const std::vector<Item>& items)
    {
        // The list must not be empty, or the remainder would divide by zero. The callers test the
        // moves and the boneyard first, and pick an end only when there are some.
        return items[m_Choices() % items.size()];
    }

    /// The rest of the round, the best of many random ways.
    std::deque<Choice> Plan(const Board& board, int round, const std::vector<BaseMissionInfo>& missions)
    {
        constexpr int Tries = 64;
        std::deque<Choice> best;
        std::optional<Outcome> bestOutcome;
        for (int tried = 0; tried < Tries; ++tried) {
            // Fresh copies for each try keep the real table and missions untouched, and stop one
            // try from colouring the next.
            Board table = board;
            std::vector<BaseMissionInfo> heard = missions;
            // Holds the table by reference, so the missions see it as it stands at each event.
            const auto hear = [&](const FluxEvent& event) {
                for (BaseMissionInfo& mission : heard) {
                    if (mission.IsActive()) {
                        mission.Evaluate(event, &table);
                    }
                }
            };
            std::deque<Choice> choices;
            for (bool isGoing = true; isGoing;) {
                const BoardPlayerType player = table.CurrentPlayer().PlayerType();
                Choice choice;
                if (!table.ValidMoves().empty()) {
                    const ValidMove& move = Pick(table.ValidMoves());
                    choice = {.Type = Choice::Kind::Move,
                              .Bone = move.Bone,
                              .Ending = move.Endings.empty() ? std::nullopt : std::optional(Pick(move.Endings))};
                    // The missions hear of a move before it is carried out, so they judge it
                    // against the table without the new bone.
                    hear(GameOnBeginMove{.Bone = choice.Bone, .BoneEnding = choice.Ending, .PlayerType = player});
                    // A move that scores nothing sends no event. The points are added to the
                    // player's total here, as they feed the lead that is compared at the end.
                    if (const int fives = table.ExecuteMove(choice.Bone, choice.Ending); fives > 0) {
                        hear(GameOnFivesScored{.PlayerType = player, .Score = fives});
                        table.PlayerOf(player).IncrementTotalScore(fives);
                    }
                    isGoing = table.ContinueRound();
                } else if (!table.Boneyard().empty()) {
                    // Drawing does not pass the turn, so the round is not asked to continue and
                    // the same player looks again. The boneyard shrinks with each draw, which
                    // keeps this from going on for ever.
                    choice = {.Type = Choice::Kind::Draw, .Bone = Pick(table.Boneyard())};
                    hear(GameEndDraw{.PlayerType = player, .Bone = choice.Bone});
                    table.DrawBone(choice.Bone);
                } else {
                    if (player == Player2) {
                        hear(GameAdvInformSkip{});
                    }
                    hear(GameSkipMove{});
                    // Where neither a move nor a draw is possible, this is what finds that the
                    // round is over.
                    isGoing = table.ContinueRound();
                }
                choices.push_back(choice);
            }
            const RoundScore score = ScoreRound(table, round);
            // Both closing events are heard before the outcome is measured, so that missions
            // decided by the end of a round count towards it.
            hear(GameShowRoundResults{.Score = score});
            hear(
                RoundEndedEvent{.RoundScore = score, .Mode = board.DominoMode(), .PlayerWon = score.Winner == Player1});

            Outcome outcome{.IsWon = score.Winner == Player1, .Lead = score.P1TotalScore - score.P2TotalScore};
            for (std::size_t at = 0; at < missions.size(); ++at) {
                if (missions[at].IsActive()) {
                    // Active before and not after means completed in this try. Progress is the
                    // difference in the current count: from 2 to 4 adds 2, and a broken streak
                    // takes away.
                    outcome.Completed += heard[at].IsActive() ? 0 : 1;
                    outcome.Progress += heard[at].GetProgress().Current - missions[at].GetProgress().Current;
                }
            }
            // The first try is always taken, so the plan is not empty. A later one must be
            // strictly better, and a tie keeps the earlier.
            if (!bestOutcome || outcome > *bestOutcome) {
                bestOutcome = outcome;
                best = std::move(choices);
            }
        }
        return best;
    }

    // The fixed seed makes the same choices come up in each run.
    std::mt19937_64 m_Choices{7};
    std::deque<Choice> m_Plan;
};

TEST_F(MissionKindsTest, EveryKindHasATitleAndCompletesInRealPlay)
{
    const Ref<DominoStore> store = SceneObject::Create("Match")->AddComponent<DominoStore>();
    EveryMission all;
    ASSERT_EQ(all.Missions.size(), 31U);
    for (const BaseMissionInfo& mission : all.Missions) {
        // A title must start with a capital and hold no brace or underscore, which catches
        // placeholders left unfilled and raw text keys.
        EXPECT_THAT(Localize(mission.Title(), mission.GetTitleParams()), testing::MatchesRegex("[A-Z][^{_]+"));
    }

    // A streak of wins in one mode needs as many of its matches, and the modes take turns: the longest streak, of six,
    // takes eighteen matches at least.
    for (int match = 0; match < 60 && !all.Unfinished().empty(); ++match) {
        // The remainder walks through the three modes in turn, so sixty matches allow twenty of
        // each, and every match has a seed of its own.
        PlayMatch(*store, static_cast<DominoMode>(match % 3), 100 * match, all.Missions);
    }
    EXPECT_THAT(all.Unfinished(), testing::IsEmpty());
}

TEST_F(MissionKindsTest, OnlyTheLastOfTheseEventsCompletesTheMission)
{
    const auto move = [](BoardPlayerType player, int high, int low) {
        return GameOnBeginMove{.Bone = Bone(high, low), .PlayerType = player};
    };
    const auto round = [](DominoMode mode, bool won, int points = 0) {
        return RoundEndedEvent{.RoundScore = {.P1RoundScore = points}, .Mode = mode, .PlayerWon = won};
    };
    // One number serves as both rounds and seconds, since a case here depends on one of them at
    // most.
    const auto match = [](MatchType type, DominoMode mode, bool won, int roundsOrSeconds = 1) {
        return GameEndedEvent{.MatchType = type,
                              .Mode = mode,
                              .Rounds = roundsOrSeconds,
                              .PlayerWon = won,
                              .ElapsedSeconds = roundsOrSeconds};
    };
    const auto lead = [](int points, bool isTutorial) {
        return GameEndedEvent{.Player1 = BoardPlayer(Player1, 0, points), .PlayerWon = true, .IsTutorial = isTutorial};
    };
    const auto fives = [](BoardPlayerType player, int score) {
        return GameOnFivesScored{.PlayerType = player, .Score = score};
    };
    constexpr MatchType Local = MatchType::LocalSingle;
    constexpr MatchType Online = MatchType::RemoteRandom;

    // The earlier events in a row come close without completing the mission. Bone 25 is [6:4],
    // counted as 6 * 7 / 2 + 4, and the opponent's [6:4] does not count. A target score of 20
    // needs 21, and five minutes need 299 seconds, not 300. In the streak of two Block wins, the
    // loss in Block starts the count again while the loss in Draw leaves it alone. A new match
    // resets the counts kept within one match.
    const std::vector<std::tuple<MissionIdentifier, std::string, std::vector<FluxEvent>>> cases{
        {PLAY_BONE,
         R"("TargetBone":25,"TargetCount":1)",
         {move(Player1, 6, 2), move(Player2, 6, 4), move(Player1, 6, 4)}},
        {PLAY_BONE_NUMBER,
         R"("TargetNumber":3,"TargetCount":2)",
         {move(Player1, 3, 3), move(Player1, 4, 2), move(Player1, 5, 3)}},
        {PLAY_BONE_TIMES_MATCH,
         R"("TargetBone":0,"TargetCount":2)",
         {move(Player1, 0, 0), StartGameEvent{}, move(Player1, 0, 0), move(Player1, 0, 0)}},
        {BLOCK_ADV_SAME_MATCH,
         R"("TargetCount":2)",
         {GameAdvInformSkip{}, StartGameEvent{}, GameAdvInformSkip{}, GameAdvInformSkip{}}},
        {ALLFIVES_TEN_X_MOVES, R"("TargetCount":1)", {fives(Player2, 10), fives(Player1, 20), fives(Player1, 10)}},
        {WIN_ROUNDS_WITH_SCORE,
         R"("TargetRounds":1,"TargetScore":20)",
         {round(Draw, true, 20), round(Draw, false, 30), round(Draw, true, 21)}},
        {WIN_SEQ_ROUNDS,
         R"("TargetMode":1,"TargetCount":2)",
         {round(Block, true), round(Block, false), round(Block, true), round(Draw, false), round(Block, true)}},
        {WIN_ROUND_SEQ_ALLFIVES_SCORE,
         R"("Count":2)",
         {round(Draw, true, 30), round(AllFives, true, 30), round(AllFives, true, 30), round(AllFives, true, 30)}},
        {DEFEAT_BOT_MODE,
         R"("TargetMode":0,"TargetCount":2)",
         {match(Local, Draw, true), match(Online, Draw, true), match(Online, Draw, false), match(Local, Block, false),
          match(Local, Draw, true)}},
        {WIN_MATCH_TIME,
         R"("TargetMinutes":5)",
         {match(Local, Draw, true, 300), match(Local, Draw, false, 9), match(Local, Draw, true, 299)}},
        {WIN_MATCH_ROUNDS, R"("TargetCount":4)", {match(Local, Draw, true, 5), match(Local, Draw, true, 4)}},
        {WIN_MATCH_POINTS, R"("TargetScore":15)", {lead(14, false), lead(50, true), lead(15, false)}},
        {ROUNDS_NO_DRAW, R"("TargetCount":1)", {round(Block, true), round(Draw, false)}},
        {WIN_BLOCK_ROUND_ADV_BONES, R"("TargetCount":7)", {round(Draw, true), round(Block, false)}},
    };

    // Just dealt, with no bone drawn or laid yet, which is what the last two cases depend on.
    const Board board({.Seed = 1});
    for (const auto& [id, targets, events] : cases) {
        BaseMissionInfo mission = Mission(id, targets);
        for (const FluxEvent& event : events) {
            // Checked before every event, so a mission that completes too early fails here.
            EXPECT_TRUE(mission.IsActive()) << MissionName(id);
            mission.Evaluate(event, &board);
        }
        EXPECT_EQ(mission.GetState(), MissionState::Complete) << MissionName(id);
    }
}

TEST_F(MissionKindsTest, TheHandsAndThePlayedBonesDecideARoundMission)
{
    struct Side {
        std::vector<Bone> Hand;
        std::vector<Bone> Played;
    };
    // Gives the missions that a round completes for the first player, from the hands left and the
    // bones laid in their order.
    const auto completed = [](bool won, const Side& me, const Side& opponent) {
        Board board({.Seed = 1});
        board.PlayerOf(Player1).SetBones(me.Hand, me.Played);
        board.PlayerOf(Player2).SetBones(opponent.Hand, opponent.Played);
        std::vector<MissionIdentifier> ids;
        for (const MissionIdentifier id :
             {END_ROUND_DOUBLE_HAND, END_ROUND_WITH_ZERO, WIN_ROUND_NO_DOUBLES, WIN_ROUND_NOBONE_ADV5BONE,
              WIN_ROUND_LASTMOVE_DOUBLE, WIN_ROUND_ADV_NO_DOUBLES, WIN_ROUND_START_ZERO}) {
            // Without a board these missions cannot be judged and must not complete. A new mission
            // is made for each call, so the first leaves no trace in the second.
            EXPECT_FALSE(Mission(id).Evaluate(RoundEndedEvent{.PlayerWon = won}, nullptr));
            if (Mission(id).Evaluate(RoundEndedEvent{.PlayerWon = won}, &board)) {
                ids.push_back(id);
            }
        }
        return ids;
    };
    const std::vector<Bone> five{{6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}};

    // The round is lost, so only the two kinds that do not ask for a win complete, both through
    // the lone [0:0] in the hand.
    EXPECT_THAT(completed(false, {.Hand = {{0, 0}}}, {}),
                testing::ElementsAre(END_ROUND_DOUBLE_HAND, END_ROUND_WITH_ZERO));
    // With [1:0] beside it the hand is no longer worth zero. Having laid nothing, the player has
    // laid no double, whereas the opponent's [6:6] rules out the mission about the opponent's
    // doubles.
    EXPECT_THAT(completed(true, {.Hand = {{0, 0}, {1, 0}}}, {five, {{6, 6}}}),
                testing::ElementsAre(END_ROUND_DOUBLE_HAND, WIN_ROUND_NO_DOUBLES));
    // An empty hand against five bones, with [0:0] laid first. That double also rules out the win
    // without doubles.
    EXPECT_THAT(completed(true, {.Played = {{0, 0}, {1, 0}}}, {five, {{2, 1}}}),
                testing::ElementsAre(WIN_ROUND_NOBONE_ADV5BONE, WIN_ROUND_ADV_NO_DOUBLES, WIN_ROUND_START_ZERO));
    // The same two bones the other way round: the double is now the last move and no longer the
    // first, and the opponent holds one bone instead of five.
    EXPECT_THAT(completed(true, {.Played = {{1, 0}, {0, 0}}}, {{{2, 1}}, {{6, 6}}}),
                testing::ElementsAre(WIN_ROUND_LASTMOVE_DOUBLE));
}

TEST_F(MissionKindsTest, AKindSavesOnlyItsOwnNumbersInTheirOrder)
{
    // The numbers are given in another order than the one they are saved in, so the text below
    // shows that the order belongs to the kind of mission and not to its input.
    BaseMissionInfo mission = Mission(WIN_ROUND_ADV_BONES, R"("Count":1,"RoundCount":3,"BoneCount":4)");
    EXPECT_EQ(mission.GetSaveData(),
              R"({"LastActiveTicks":0,"State":1,"WasSeen":false,"BoneCount":4,"RoundCount":3,"Count":1})");
    // The target is the `Count` of 1, while the numbers of rounds and bones do not show in the
    // progress.
    EXPECT_EQ(mission.GetProgress(), (MissionProgress{.Target = 1, .Current = 0}));

    // A state of the wrong type leaves the mission inactive, although it was active before.
    mission.Initialize(R"({"State":"broken"})");
    EXPECT_EQ(mission.GetState(), MissionState::Inactive);
}

} // namespace
} // namespace Pipstone
