/*
 * Builds boards for tests from short bone codes, plays moves on them and reads their ends.
 * `BoardWith` fixes the hands and the boneyard through saved-round data, while `DealtBoard` needs
 * only the setup and works out who starts.
 */
#include "support/Boards.h"

#include "base/Text.h"
#include "match/rules/BoardSaveData.h"
#include "match/rules/RoundRules.h"

namespace Pipstone {

std::vector<Bone> Bones(std::string_view codes)
{
    std::vector<Bone> bones;
    for (const std::string& code : Split(codes, ' ')) {
        // Skips the pieces that an empty text or doubled spaces can leave.
        if (!code.empty()) {
            bones.emplace_back(*BoneCollection::GetDefinition(code));
        }
    }
    return bones;
}

Board BoardWith(BoardSetup setup, std::string_view hand, std::string_view otherHand, std::string_view boneyard)
{
    return {std::move(setup), BoardSaveData{.P1Bones = BoneIDs(Bones(hand)),
                                            .P2Bones = BoneIDs(Bones(otherHand)),
                                            .Boneyard = BoneIDs(Bones(boneyard)),
                                            .PreviousStartingPlayer = BoardPlayerType::Player1}};
}

Board DealtBoard(BoardSetup setup)
{
    Board board(std::move(setup));
    board.SetStartingPlayer(FirstRoundStarter(board));
    return board;
}

int Play(Board& board, std::string_view code, int endingID)
{
    // Identifiers count from 1 and the list from 0, so 2 means the second ending, at index 1.
    const auto ending = endingID == 0 ? std::nullopt : std::optional(board.BoneEndings().at(endingID - 1));
    return board.ExecuteMove(Bones(code).at(0), ending);
}

std::vector<int> EndValues(const Board& board)
{
    std::vector<int> values(board.BoneEndings().size());
    std::ranges::transform(board.BoneEndings(), values.begin(), &BoneEnding::Value);
    return values;
}

// GoogleTest finds this by its name and namespace, and prints bones with it in failure messages.
void PrintTo(Bone bone, std::ostream* out)
{
    *out << bone.ToString();
}

} // namespace Pipstone
