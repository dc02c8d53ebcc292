#include "match/opponents/AIAdversary.h"

#include "base/Numbers.h"
#include "base/Random.h"
#include "config/Hawk.h"
#include "engine/ThreadPool.h"
#include "match/events/GameEvents.h"

namespace Pipstone {

namespace {

/// Both ends count, so even a threshold of 0 is met now and then.
bool RollAtMost(int threshold)
{
    return Random::Range(0, 101) <= threshold;
}

} // namespace

void AIAdversary::Initialize(std::shared_ptr<const Board> board)
{
    const DominoMode mode = board->DominoMode();
    const std::array depthByMode{m_Depths.Draw, m_Depths.Block, m_Depths.AllFives};
    m_Evaluator = BaseBoardEvaluator::ForMode(mode, depthByMode.at(static_cast<std::size_t>(mode)));
    BaseAdversary::Initialize(std::move(board));
}

Task<ChosenMove> AIAdversary::GetBestMove() const
{
    const auto choose = RollAgileMode() ? BaseBoardEvaluator::GetWorstMove : BaseBoardEvaluator::GetBestMove;
    const std::optional<SearchMove> found = choose(co_await GetMoves());

    // Only the bone is taken from the search. Leaving its end to chance keeps the computer gentle.
    for (const ValidMove& move : GetBoard().ValidMoves()) {
        if (found && move.Bone.ID() == found->BoneID) {
            co_return OnRandomEnding(move);
        }
    }
    co_return GetRandomMove(GetBoard());
}

bool AIAdversary::RollIntroChance() const
{
    const int chance = SaturatingAbs(Hawk::MatchConfig().IntroMatch.BotRandomChance);
    return m_Manner == Manner::Intro && chance > 0 && RollAtMost(chance);
}

void AIAdversary::Play(const ChosenMove& move)
{
    Answer(GameAdvInformMove{.Bone = move.Bone, .BoneEnding = move.Ending});
}

void AIAdversary::DrawOrPass()
{
    if (GetBoard().Boneyard().empty()) {
        Answer(GameAdvInformSkip{});
    } else {
        Answer(GameAdvBeginDraw{.BoneID = Random::Pick(GetBoard().Boneyard()).ID()});
    }
}

/// When the player is about to go out, the computer may let them.
bool AIAdversary::RollAgileMode() const
{
    const FBotSettings& settings = Hawk::FBotSettings();
    return std::ssize(GetBoard().Player1().BoneList()) <= settings.AgileModeMinP1Bones &&
           RollAtMost(settings.AgileModeChance);
}

Task<std::vector<ScoredMove>> AIAdversary::GetMoves() const
{
    const AIBoardState root(GetBoard());
    std::vector<Future<ScoredMove>> jobs;
    for (const SearchMove move : root.CalculateValidMoves()) {
        jobs.push_back(
            ThreadPool::Run([evaluator = m_Evaluator, root, move] { return evaluator->ScoreMove(root, move); }));
    }
    // Collected in order, so that the choice between equal moves does not depend on which job ends first.
    std::vector<ScoredMove> moves;
    moves.reserve(jobs.size());
    for (const Future<ScoredMove>& job : jobs) {
        moves.push_back(co_await job);
    }
    co_return moves;
}

} // namespace Pipstone
