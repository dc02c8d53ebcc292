// How the store sorts the game events, and what a move, a draw and a pass do.

#include "base/Log.h"
#include "match/store/DominoStore.h"
#include "shell/audio/AudioManager.h"

namespace Pipstone {

namespace {

// Routes each marked game event to a handler and emits it only when the verdict is Emit.
// HandlePlay is asked first, and its nullopt passes the event on to Handle and then to
// HandleEnding. A move takes two events: BeginMove plays the bone on the board and keeps its score
// in CurrentMoveScore, and GameOnFinishedMove then has FinishTurn pay out the fives and start the
// next turn or finish the round. A skip goes straight to FinishTurn with a score of 0.
bool FitsTable(const Board& board, const GameOnBeginMove& move)
{
    if (!board.CurrentPlayer().Holds(move.Bone)) {
        return false;
    }
    // A move that names no ending passes on holding the bone alone. A named ending must both match
    // the bone and still be among the board's endings.
    return !move.BoneEnding || (move.Bone.CanConnect(move.BoneEnding->Value) &&
                                std::ranges::count(board.BoneEndings(), *move.BoneEnding) > 0);
}

} // namespace

void DominoStore::OnDispatch(const FluxEvent& action)
{
    if (action.HasMark<IGameEvent>() && Handle(action) == Verdict::Emit) {
        EmitChanges(action);
    }
}

DominoStore::Verdict DominoStore::Handle(const FluxEvent& action)
{
    if (const auto verdict = HandlePlay(action)) {
        return *verdict;
    }
    if (action.Is<GameAdvInformChat, GameOnAdvThrowProjectile>()) {
        return EmitIf(GameActive());
    }
    if (action.Is<GameAdvInformReady>()) {
        m_Match.AdversaryReady = true;
    } else if (action.Is<GameAdvCanRematch>()) {
        m_Match.P2CanRematch = true;
    } else if (action.Is<GameOnAdvBecameFaker>()) {
        m_GameParams.AdvType = EAdvType::Faker;
    }
    // The three events that only set a value above match no branch there, so they are emitted
    // whether or not the match is active.
    return HandleEnding(action);
}

std::optional<DominoStore::Verdict> DominoStore::HandlePlay(const FluxEvent& action)
{
    if (action.Is<GameAdvInformMove, GameAdvInformSkip, GameAdvBeginDraw>()) {
        return EmitIf(AwaitsAction(BoardPlayerType::Player2));
    }
    if (action.Is<GameDrawFromBoneyard, GameAdvDrawFromBoneyard, GameBeginDraw>()) {
        return EmitIf(RoundRunning());
    }
    if (auto* move = action.As<GameOnBeginMove>()) {
        return BeginMove(*move);
    }
    if (const auto* draw = action.As<GameEndDraw>()) {
        return EndDraw(draw->Bone);
    }

    // The store emits these itself, or something else in their place.
    if (action.Is<GameOnFinishedMove>()) {
        // FinishTurn resets the score, so a repeated GameOnFinishedMove does nothing and the
        // tutorial does not advance twice.
        if (RoundRunning() && m_Match.CurrentMoveScore) {
            AdvanceTutorial();
            FinishTurn(action);
        }
    } else if (action.Is<GameSkipMove>()) {
        if (AwaitsAction()) {
            // FinishTurn reads the score with value(), which throws when it is empty, so a skip
            // needs an explicit 0.
            m_Match.CurrentMoveScore = 0;
            FinishTurn(action);
        }
    } else if (action.Is<GameClosedRoundResults>()) {
        if (GameActive() && RoundFinished()) {
            CloseRound();
        }
    } else if (const auto* endRound = action.As<GameOverrideEndRound>()) {
        if (RoundRunning()) {
            OverrideEndRound(WinnerIf(endRound->Win));
        }
    } else if (const auto* endGame = action.As<GameDebugOverrideEndGame>()) {
        if (RoundRunning()) {
            OverrideEndGame(WinnerIf(endGame->Win));
        }
    } else {
        // An empty answer means that the event is not one of play, whereas Withhold means that it
        // has been dealt with here.
        return std::nullopt;
    }
    return Verdict::Withhold;
}

DominoStore::Verdict DominoStore::BeginMove(GameOnBeginMove& move)
{
    // Catches a move out of turn and a bone that has been played already, before the board is
    // changed.
    if (!AwaitsAction(move.PlayerType) || m_Board->HasPlayed(move.Bone.ID())) {
        return Verdict::Withhold;
    }
    if (!FitsTable(*m_Board, move)) {
        Log::Warning("[DominoStore] Refused {} after {}", move.Bone.ToString(), m_Board->LogBoardActions());
        return Verdict::Withhold;
    }
    // The score is written into the event itself, so observers receive it with the move. The turn
    // stays open until GameOnFinishedMove.
    move.Score = m_Board->ExecuteMove(move.Bone, move.BoneEnding);
    m_Match.CurrentMoveScore = move.Score;
    return Verdict::Emit;
}

DominoStore::Verdict DominoStore::EndDraw(Bone bone)
{
    // The bone must still lie in the boneyard, so the same draw sent twice takes effect once. A
    // draw does not finish the turn.
    if (!AwaitsAction() || std::ranges::count(m_Board->Boneyard(), bone) == 0) {
        return Verdict::Withhold;
    }
    AdvanceTutorial();
    m_Board->DrawBone(bone);
    return Verdict::Emit;
}

void DominoStore::FinishTurn(const FluxEvent& action)
{
    // The mover and the score are read before anything is emitted, since observers run in between
    // and ContinueRound comes later.
    const BoardPlayerType mover = m_Board->CurrentPlayer().PlayerType();
    const int fives = m_Match.CurrentMoveScore.value();
    EmitChanges(action);
    if (fives > 0) {
        AudioManager::PlayClip(AudioType::FivesScored);
        // For a move worth 10, observers hear of the 10 before it is added to the mover's total.
        EmitChanges(GameOnFivesScored{.PlayerType = mover, .Score = fives});
        m_Board->PlayerOf(mover).IncrementTotalScore(fives);
    }
    m_Match.CurrentMoveScore.reset();

    if (!RoundRunning()) {
        // An observer has ended the match meanwhile.
        return;
    }
    if (m_Board->ContinueRound()) {
        EmitChanges(GameOnStartTurn{});
    } else {
        FinishRound();
    }
}

void DominoStore::AdvanceTutorial()
{
    if (m_Match.Script) {
        m_Match.Script->OnActionPerformed();
    }
}

} // namespace Pipstone
