// Rebuilds rounds from the action logs that crash reports carry: one log a line in, one line of JSON out.

#include "base/JsonValue.h"
#include "match/rules/Replay.h"
#include "match/search/BoardEvaluator.h"
#include "table/layout/BasePositionSolver.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace Pipstone {

namespace {

constexpr float DrawnBoneScale = 0.9F;

struct Options {
    float ScreenRatio = 2;
    // Without a value the answer has no scores at all; a depth of 0 is a value, and still adds
    // them.
    std::optional<int> Depth;
};

Json DescribePlacement(const BonePlacementData& placement)
{
    // Adding zero turns a negative zero into a plain one.
    const Vec2 position = placement.Position + Vec2{};
    const Vec2 top = placement.Top + Vec2{};
    // One flat list: x and y of the position, then x and y of the top.
    return {position.X, position.Y, top.X, top.Y};
}

Json DescribeTable(const Board& board, float screenRatio)
{
    // Made an object at once, so that a round without a first bone prints {} and not null.
    Json table = Json::object();
    if (!board.StartBone()) {
        return table;
    }
    const auto start = StartingBone::AtOrigin(*board.StartBone(), DrawnBoneScale);
    const auto solver = BasePositionSolver::ForMode(board.DominoMode(), screenRatio);
    const PlacementCore layout = solver->CalculatePositions(board.Line(), start);
    // The start bone is entered from its own placement, and the branches add the children that
    // follow from it. The keys are bone IDs as text, because JSON allows no other keys.
    table[std::to_string(board.StartBone()->ID())] = DescribePlacement(start.Placement);
    for (const PlacementBranch& branch : layout.Branches) {
        for (const PlacementBranchItem& item : branch.Items) {
            table[std::to_string(item.Connection.Child.ID())] = DescribePlacement(item.PlacementData);
        }
    }
    return table;
}

Json DescribeScores(const Board& board, int depth)
{
    Json scores = Json::array();
    const auto evaluator = BaseBoardEvaluator::ForMode(board.DominoMode(), depth);
    for (const ScoredMove& scored : evaluator->GetMoves(AIBoardState(board))) {
        // Each move becomes a list of three: bone, end value, evaluation.
        scores.push_back({scored.Move.BoneID, scored.Move.EndValue, scored.Eval});
    }
    return scores;
}

Json DescribeRound(const Board& board, const Options& options)
{
    Json round;
    round["hands"] = Json::array({BoneIDs(board.Player1().BoneList()), BoneIDs(board.Player2().BoneList())});
    round["boneyard"] = BoneIDs(board.Boneyard());
    // Set to an empty list first, so that a board without open ends prints [] and not null.
    round["ends"] = Json::array();
    for (const BoneEnding& ending : board.BoneEndings()) {
        round["ends"].push_back({ending.Value, ending.Bone.ID()});
    }
    // A value of -1 means that there is no spinner.
    round["spinner"] = board.Spinner() ? board.Spinner()->ID() : -1;
    round["fives"] = {board.Player1().RoundScore(), board.Player2().RoundScore()};
    round["toMove"] = board.CurrentPlayer().PlayerType();
    round["table"] = DescribeTable(board, options.ScreenRatio);
    if (options.Depth) {
        round["scores"] = DescribeScores(board, *options.Depth);
    }
    return round;
}

// A log that fails does not stop the run: its line holds just an error, the next lines are still
// read, and the status of 1 is kept until the end. So the answers stay in step with the logs, line
// for line.
int ReplayLines(const Options& options)
{
    int status = 0;
    for (std::string log; std::getline(std::cin, log);) {
        Json answer;
        try {
            // The answer is assigned only once the whole round has been described, so an exception
            // leaves nothing half filled beside the error.
            answer = DescribeRound(ReplayBoardActions(log), options);
        } catch (const std::exception& error) {
            answer["error"] = error.what();
            status = 1;
        }
        // An error quotes its input, which need not be valid UTF-8.
        std::cout << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
    }
    return status;
}

} // namespace

} // namespace Pipstone

int main(int argc, char** argv)
{
    Pipstone::Options options;
    CLI::App app("Rebuilds rounds from their board action logs: one log a line in, one line of JSON out.");
    app.add_option("--ratio", options.ScreenRatio, "The screen's long side over its short side")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--depth", options.Depth, "Also score the moves of the player to move, this many plies deep")
        ->check(CLI::Range(0, 64));
    // This macro returns from main by itself, with the parser's exit code, after a request for
    // help or a bad option.
    CLI11_PARSE(app, argc, argv);
    return Pipstone::ReplayLines(options);
}
