/*
 * Carries the events of the match over to the board view and reports positions and choices back. A
 * played bone is added hidden, its place is announced, and LandBone reveals it when the move
 * finishes or is cut short; m_CurrentBone holds it in between. Highlighting runs from a request
 * through markers and a result event to a click, which announces the chosen ending.
 */
#include "table/board/BoardRenderer.h"

#include "config/Hawk.h"
#include "platform/CrashReporter.h"
#include "platform/Device.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

PIPSTONE_COMPONENT(BoardRenderer);

// Works out the sum of the open ends as it would be with the given bone laid at boneEnding. Laying
// 5-3 on a 5 leaves 3 open; with a 6-6 that is not the spinner at the other end, the sum is 3 + 12
// = 15.
int BoardRenderer::CalculateSum(const Pipstone::Board& board, const BoneEnding& boneEnding,
                                const BoneDefinition& boneDefinition)
{
    int sum = boneDefinition.IsDouble() ? boneDefinition.TotalValue : boneDefinition.OtherHalf(boneEnding.Value);
    int spinnerEnds = 0;
    for (const BoneEnding& other : board.BoneEndings()) {
        // The new bone covers this ending, so its value no longer counts.
        if (other == boneEnding) {
            continue;
        }
        // Open sides of the spinner are only counted here, since adding each one would count the
        // same bone several times.
        if (other.Bone == board.Spinner()) {
            ++spinnerEnds;
        } else {
            sum += other.Bone.IsDouble() ? 2 * other.Value : other.Value;
        }
    }
    // The spinner counts once, and only with more than two other open sides: three on a 5-5 add
    // 10, two add nothing.
    return spinnerEnds > 2 ? sum + board.Spinner()->TotalValue() : sum;
}

void BoardRenderer::OnEvent(const FluxEvent& event)
{
    if (event.Is<GameInitEvent>()) {
        m_View->Populate(Board());
        // The board shown may hold a spinner from the start, which has to be announced as well.
        OnSpinnerSet();
    } else if (const auto* move = event.As<GameOnBeginMove>()) {
        AddBone(move->Bone);
    } else if (event.Is<GameOnFinishedMove>()) {
        LandBone();
        AudioManager::PlayClip(AudioType::BonePlaced);
    } else if (const auto* request = event.As<GameHighlightBonesEvent>()) {
        HighlightBones(request->BoneEndings, request->BoneDefinition);
    } else if (event.Is<OnBoneThemeChanged>()) {
        m_View->OnThemeChanged();
    } else if (event.Is<SpinnerHighlightChange>()) {
        m_View->ToggleSpinnerHighlight(Hawk::HighlightSpinner());
    }
}

void BoardRenderer::OnInterrupted()
{
    // Without this, a bone whose move is cut short would stay hidden.
    LandBone();
}

void BoardRenderer::AddBone(Bone bone)
{
    // Checked before anything changes, so the exception leaves the view and m_CurrentBone as they
    // were.
    if (m_View->Shows(bone)) {
        m_Store->LogState();
        CrashReporter::SetCustomKey("Move", std::to_string(bone.ID()));
        CrashReporter::LogException("A bone was played that is on the table already");
        throw std::logic_error("[BoardRenderer] " + bone.ToString() + " is on the table already");
    }
    // Read before the bone is added, since this bone may become the spinner. That way the spinner
    // is announced only when it first appears.
    const bool hadSpinner = m_View->HasSpinner();
    m_View->ClearHighlightedBones();
    m_CurrentBone = m_View->AddBone(Board(), bone);
    m_CurrentBone->Object()->SetActive(false);
    if (!hadSpinner) {
        OnSpinnerSet();
    }
    Dispatcher::Dispatch(GameReportBonePosition{.Position = m_CurrentBone->Placement().Position,
                                                .Rotation = m_CurrentBone->Rotation(),
                                                .CameraSize = m_View->TargetCameraSize()});
    if (Hawk::Vibration()) {
        Device::Vibrate();
    }
}

void BoardRenderer::LandBone()
{
    // The exchange empties m_CurrentBone, so a second call finds no bone and only clears the
    // highlights.
    if (const Ref<BoneRenderer> landed = std::exchange(m_CurrentBone, nullptr)) {
        landed->Object()->SetActive(true);
    }
    m_View->ClearHighlightedBones();
}

void BoardRenderer::HighlightBones(const std::vector<BoneEnding>& boneEndings, const BoneDefinition& boneDefinition)
{
    const bool hints = m_Store->DominoMode() == DominoMode::AllFives && Hawk::ScoringHints();
    m_View->ClearHighlightedBones();
    GameHighlightBonesResultEvent result;
    for (const BoneEnding& ending : boneEndings) {
        result.HighlightList.push_back(m_View->Highlight(ending, IfAlive(this, &BoardRenderer::OnHighlightClick),
                                                         hints ? CalculateSum(Board(), ending, boneDefinition) : 0));
    }
    // Sent even when there are no endings, with an empty list, so the request gets its answer.
    Dispatcher::Dispatch(result);
}

// The ending is a copy, so it stays valid when the marker that reported it is cleared.
void BoardRenderer::OnHighlightClick(BoneEnding boneEnding)
{
    m_View->ClearHighlightedBones();
    Dispatcher::Dispatch(GameHighlightSelectedEvent{.BoneEnding = boneEnding});
}

void BoardRenderer::OnSpinnerSet()
{
    if (m_View->HasSpinner()) {
        m_View->ToggleSpinnerHighlight(Hawk::HighlightSpinner());
        Dispatcher::Dispatch(GameSpinnerSet{});
    }
}

} // namespace Pipstone
