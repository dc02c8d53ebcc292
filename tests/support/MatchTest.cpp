/*
 * Builds a match from its real components and plays both seats without a screen. The local seat
 * moves when a test calls the helpers; the other seat's answers come through the store to `Table`,
 * which carries them out as a later task. Both seats share the same functions for a move and a
 * draw. `PlayMatch` repeats `PlayRound`, which alternates between waiting for the local turn and
 * acting at random.
 */
#include "support/MatchTest.h"

#include "base/Random.h"
#include "match/opponents/AdversaryManager.h"
#include "match/opponents/ChatBot.h"
#include "match/search/RandomPlay.h"
#include "platform/Reachability.h"

#include <fmt/core.h>

namespace Pipstone {

namespace {

using enum BoardPlayerType;

// The beginning and the end of the move are dispatched back to back, with no frame stepped between
// them.
void CarryOutMove(Bone bone, std::optional<BoneEnding> ending, BoardPlayerType player)
{
    Dispatcher::Dispatch(GameOnBeginMove{.Bone = bone, .BoneEnding = ending, .PlayerType = player});
    Dispatcher::Dispatch(GameOnFinishedMove{});
}

void CarryOutDraw(Bone bone, BoardPlayerType player)
{
    Dispatcher::Dispatch(GameBeginDraw{.Bone = bone});
    Dispatcher::Dispatch(GameEndDraw{.PlayerType = player, .Bone = bone});
}

} // namespace

/// Follows the match store as the table does, and the dispatcher as the other stores do.
class MatchTest::Table final : public IObserver, public IStore {
public:
    int StoreID() const override { return 99; }

    void OnDispatch(const FluxEvent& action) override
    {
        // Events with the game's mark are left out here, as the list takes what the store tells
        // its observers from `Refresh`.
        if (!action.HasMark<IGameEvent>()) {
            Events.push_back(action);
        }
    }

    void Refresh(const FluxEvent& event) override
    {
        Events.push_back(event);
        if (event.Is<GameAdvInformMove, GameAdvBeginDraw, GameAdvInformSkip>()) {
            // Put off to a task, since dispatching here would change the match while the store is
            // still telling its observers. The event is captured by value because the task
            // outlives this call.
            m_Tasks.RunAfter(0s, [event] { CarryOut(event); });
        }
    }

    std::vector<FluxEvent> Events;

private:
    static void CarryOut(const FluxEvent& answer)
    {
        if (const auto* move = answer.As<GameAdvInformMove>()) {
            CarryOutMove(move->Bone, move->BoneEnding, Player2);
        } else if (const auto* draw = answer.As<GameAdvBeginDraw>()) {
            CarryOutDraw(Bone::FromID(draw->BoneID).value(), Player2);
            // A draw by this seat needs one more event after the shared pair; the local player's
            // does not.
            Dispatcher::Dispatch(GameAdvEndDraw{});
        } else {
            // Only a skip is left, since `Refresh` passes on just three types.
            Dispatcher::Dispatch(GameSkipMove{});
        }
    }

    TaskScope m_Tasks;
};

MatchTest::MatchTest()
{
    OpenTable();
}

MatchTest::~MatchTest() = default;

void MatchTest::OpenTable()
{
    // Keeps the match from depending on whether the machine that runs the test has a network.
    Reachability::Force(true);
    const Ref<SceneObject> match = SceneObject::Create("Match");
    match->AddComponent<DominoStore>();
    match->AddComponent<AdversaryManager>();
    match->AddComponent<ChatBot>();
    StepFrames(1);

    // After a `Restart` this is a new table with an empty list, so `Heard` no longer gives events
    // from before it.
    m_Table = std::make_unique<Table>();
    Dispatcher::RegisterStore(m_Table.get());
    Store().RegisterObserver(m_Table.get());
}

GameParams MatchTest::LocalMatch(DominoMode mode, int seed, int maxScore)
{
    return {.MatchType = MatchType::LocalSingle,
            .DominoMode = mode,
            .AdvType = EAdvType::Ai,
            .MatchParams = MatchParams{.IsPlayer1 = true, .MaxScore = maxScore, .TurnMaxTime = 30, .Seed = seed}};
}

GameParams MatchTest::OnlineMatch(MatchType matchType, EAdvType advType, int seed)
{
    // Online matches differ from local ones only in the two fields set below, and keep the default
    // score limit.
    GameParams params = LocalMatch(DominoMode::Draw, seed);
    params.MatchType = matchType;
    params.AdvType = advType;
    return params;
}

void MatchTest::ActAtRandom()
{
    const Board& board = Store().Board();
    if (!board.ValidMoves().empty()) {
        const ChosenMove move = GetRandomMove(board);
        PlayLocalMove(move.Bone, move.Ending);
    } else if (!board.Boneyard().empty()) {
        // Drawing comes only when no move is valid, and passing only when the boneyard is empty as
        // well.
        DrawLocalBone(Random::Pick(board.Boneyard()));
    } else {
        Dispatcher::Dispatch(GameSkipMove{});
    }
}

// Chooses an action and writes it down without dispatching it, so the board stays as it was. A
// pass is "5", a draw of bone 12 is "4;12", and bone 12 played on the end of bone 7 with value 4
// is "3;12:7:4".
std::string MatchTest::RandomCommand()
{
    const Board& board = Store().Board();
    if (board.ValidMoves().empty()) {
        return board.Boneyard().empty() ? "5" : fmt::format("4;{}", Random::Pick(board.Boneyard()).ID());
    }
    const ChosenMove move = GetRandomMove(board);
    // A move without an ending is written with the fields of a default one, so the command has the
    // same three parts.
    const BoneEnding end = move.Ending.value_or(BoneEnding());
    return fmt::format("3;{}:{}:{}", move.Bone.ID(), end.Bone.ID(), end.Value);
}

void MatchTest::PlayLocalMove(Bone bone, std::optional<BoneEnding> ending)
{
    CarryOutMove(bone, ending, Player1);
}

void MatchTest::DrawLocalBone(Bone bone)
{
    CarryOutDraw(bone, Player1);
}

bool MatchTest::AwaitLocalTurn()
{
    // Once the other seat is not awaited, either the local player is or nobody is, which means
    // that the round is over. On a timeout the board's actions are printed with the failure.
    EXPECT_TRUE(StepUntil([] { return !Store().AwaitsAction(Player2); }, 300s)) << Store().Board().LogBoardActions();
    return Store().AwaitsAction(Player1);
}

void MatchTest::PlayRound()
{
    while (AwaitLocalTurn()) {
        ActAtRandom();
    }
}

void MatchTest::PlayMatch()
{
    while (Store().GameActive()) {
        PlayRound();
        // Leaves the function when it fails, so a round that got stuck cannot keep this loop going
        // for ever.
        ASSERT_TRUE(Store().RoundFinished());
        Store().AnnounceGameEnd();
        StepFrames(2);
        Dispatcher::Dispatch(GameClosedRoundResults{});
    }
}

const std::vector<FluxEvent>& MatchTest::Events() const
{
    return m_Table->Events;
}

} // namespace Pipstone
