/*
 * Turns a board's line of play into bone views under a camera. Populate rebuilds everything at
 * once, while AddBone adds one view to what is there; both create views first, then ask the layout
 * solver for placements, then aim the camera at the resulting bounds. The map from bone ID to view
 * joins these steps, so a bone needs its view before it can be placed or highlighted. Markers and
 * the spinner's glow come from the factory, and are handed back to it when they are cleared.
 */
#include "table/board/BoardView.h"

#include "engine/Display.h"
#include "shell/device/MyScreen.h"
#include "table/Factory.h"
#include "table/layout/BasePositionSolver.h"

#include <fmt/core.h>

namespace Pipstone {

void BoardView::Populate(const Board& board)
{
    Clear();
    if (const std::optional<Bone> start = board.StartBone()) {
        CreateBoneRenderer(board, *start);
        for (const BoneConnection& first : board.Line().BoneConnections(*start)) {
            for (const BoneConnection& link : board.Line().Chain(first)) {
                CreateBoneRenderer(board, link.Child);
            }
        }
        RePositionBones(board);
    }
    // Runs for an empty board too, so the camera leaves whatever the last layout had it look at.
    UpdateCamera(0s);
}

Ref<BoneRenderer> BoardView::AddBone(const Board& board, Bone bone)
{
    const Ref<BoneRenderer> view = CreateBoneRenderer(board, bone);
    RePositionBones(board);
    UpdateCamera(500ms);
    return view;
}

void BoardView::ToggleSpinnerHighlight(bool isActive)
{
    // The old glow goes first in either case, so a second call with true replaces it instead of
    // leaving two.
    Factory::Recycle(std::exchange(m_SpinnerHighlight, nullptr));
    if (isActive && m_HasSpinner) {
        m_SpinnerHighlight = Factory::GetSpinnerHighlightRenderer();
        m_SpinnerHighlight->Initialize(*m_StartingBone);
    }
}

Ref<BoneHighlightRenderer> BoardView::Highlight(const BoneEnding& ending, BoneHighlightRenderer::Action onClicked,
                                                int sum)
{
    // Throws std::out_of_range if the end's bone has no view yet.
    const BoneRenderer& bone = *m_BoneRenderers.at(ending.Bone.ID());
    const Ref<BoneHighlightRenderer> marker = m_HighlightRenderers.emplace_back(Factory::GetBoneHighlightRenderer());
    marker->Initialize(bone, ending, std::move(onClicked), sum);
    // As the last child, the marked bone and its pin are drawn over their neighbours.
    bone.Object()->SetParent(m_MainCamera->Object());
    return marker;
}

void BoardView::ClearHighlightedBones()
{
    for (const Ref<BoneHighlightRenderer>& marker : std::exchange(m_HighlightRenderers, {})) {
        Factory::Recycle(marker);
    }
}

void BoardView::OnThemeChanged()
{
    for (const auto& [id, view] : m_BoneRenderers) {
        view->OnThemeChanged();
    }
}

float BoardView::TargetCameraSize() const
{
    const Vec2 layout = m_CurrentBounds.Size();
    float size = (std::max({layout.X, layout.Y, 2.0F}) * (Display::Size().Y / Display::Size().X * 0.5F)) + 0.15F;

    // A free area that is not much taller than wide needs a margin above and below.
    const Vec2 validSize = m_ValidArea->GetValidBounds();
    // A free area of 8 by 8 has a ratio of 1 and adds 0.1 * 8 = 0.8 of the size, so 6.15 becomes
    // 11.07.
    if (const float validInvRatio = validSize.X / validSize.Y; validInvRatio >= 0.9F) {
        size += validInvRatio * 0.1F * size * std::max(validSize.X, validSize.Y);
    }
    size += MyScreen::Ratio() < 1.6F ? 1.5F : -0.1F;
    return std::clamp(size, 1.0F, 1000.0F);
}

void BoardView::Clear()
{
    // Markers and glow are children of bone views, so they are recycled before the bones that
    // carry them.
    ClearHighlightedBones();
    ToggleSpinnerHighlight(false);
    for (const auto& [id, view] : std::exchange(m_BoneRenderers, {})) {
        Factory::Recycle(view);
    }
    m_StartingBone = nullptr;
    m_HasSpinner = false;
    m_CurrentBounds = {};
}

Ref<BoneRenderer> BoardView::CreateBoneRenderer(const Board& board, Bone bone)
{
    const Ref<BoneRenderer> view = Factory::GetBoneRenderer();
    view->Initialize(bone);
    view->Object()->SetName(fmt::format("Bone{0}-{1}({2})", bone.HighValue(), bone.LowValue(), bone.ID()));
    view->Object()->SetParent(m_MainCamera->Object());
    view->Object()->SetActive(true);
    m_BoneRenderers.emplace(bone.ID(), view);

    // If 6-3 opens the line it is the starting bone, until the board names a later 5-5 as its
    // start.
    if (!m_StartingBone || board.StartBone() == bone) {
        // A spinner that comes late takes the origin, and the layout grows around it.
        m_StartingBone = view;
        m_HasSpinner = board.DominoMode() == DominoMode::AllFives && bone.IsDouble();
        // RePositionBones places only the child of each connection, so the starting bone gets its
        // place here.
        view->SetPlacement(StartingBone::AtOrigin(bone, BoneScaleFactor).Placement);
    }
    return view;
}

// Needs a starting bone on the board and a view for each bone in the layout; otherwise value() or
// at() throws.
void BoardView::RePositionBones(const Board& board)
{
    const PlacementCore layout =
        BasePositionSolver::ForMode(board.DominoMode(), MyScreen::Ratio())
            ->CalculatePositions(board.Line(), StartingBone::AtOrigin(board.StartBone().value(), BoneScaleFactor));
    for (const PlacementBranch& branch : layout.Branches) {
        for (const PlacementBranchItem& item : branch.Items) {
            m_BoneRenderers.at(item.Connection.Child.ID())->SetPlacement(item.PlacementData);
        }
    }
    m_CurrentBounds = layout.TotalBounds;
}

void BoardView::UpdateCamera(Seconds delay)
{
    // The start values are captured now, so a move that interrupts another goes on from where the
    // camera has got to. The targets come from m_CurrentBounds, which must be up to date by then.
    const auto look = [this, fromPos = m_MainCamera->Position(), fromSize = m_MainCamera->OrthographicSize(),
                       toPos = TargetCameraPos(), toSize = TargetCameraSize()](float progress) {
        m_MainCamera->Look(fromPos + ((toPos - fromPos) * progress), std::lerp(fromSize, toSize, progress));
    };
    m_CameraMove.Cancel();
    if (delay > 0s) {
        m_CameraMove = Run(Tween::To(0, 1, delay, look));
    } else {
        look(1);
    }
}

} // namespace Pipstone
