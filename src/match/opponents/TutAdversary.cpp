/*
 * Reports ready at once and, 1.5 seconds into a turn, makes the script's current action into a
 * draw or a move.
 */
#include "match/opponents/TutAdversary.h"

#include "base/Log.h"
#include "match/store/DominoStore.h"

namespace Pipstone {

void TutAdversary::SetReady()
{
    Dispatcher::Dispatch(GameAdvInformReady{});
}

Task<> TutAdversary::UpdateState()
{
    co_await Delay(1500ms);
    const auto [actionType, bone] = m_Store->TutorialInfo()->GetCurrentAction().value();
    if (actionType == TutorialActionType::Draw) {
        Answer(GameAdvBeginDraw{.BoneID = bone.ID()});
    } else if (GetBoard().Player2().Holds(bone)) {
        // On an empty table the move has no endings, so the bone goes out with a null ending and
        // opens the line. Where several ends fit, the first is taken.
        const auto move = Board::CanPlayBone(bone, GetBoard().BoneEndings());
        const bool fitsAnEnd = move && !move->Endings.empty();
        Answer(
            GameAdvInformMove{.Bone = bone, .BoneEnding = fitsAnEnd ? std::optional(move->Endings[0]) : std::nullopt});
    } else {
        Log::Error("The specified bone was not found: {}", bone.Definition().Code());
    }
}

} // namespace Pipstone
