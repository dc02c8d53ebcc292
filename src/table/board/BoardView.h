#pragma once

#include "engine/Camera.h"
#include "match/rules/Board.h"
#include "table/board/BoardWidgets.h"
#include "table/layout/Bounds.h"

#include <map>

namespace Pipstone {

/// The band of the table between its top and bottom bars.
class ValidAreaHandler final : public Component {
public:
    /// Its size in world units, under a camera of size 1.
    Vec2 GetValidBounds() const { return Object()->Size() / Camera::CanvasUnitsPerWorldUnit(1); }
};

/// Draws a line of play: lays its bones out, marks open ends, and keeps it all in the camera's view. It knows nothing
/// of the match store.
class BoardView final : public Component {
public:
    /// Shows the bones that are on the board already, with no animation.
    void Populate(const Board& board);
    /// Adds the view of a bone that was just played. The others make room, and the camera follows.
    Ref<BoneRenderer> AddBone(const Board& board, Bone bone);
    bool Shows(Bone bone) const { return m_BoneRenderers.contains(bone.ID()); }

    /// Whether the layout grows from a spinner.
    bool HasSpinner() const { return m_HasSpinner; }
    void ToggleSpinnerHighlight(bool isActive);

    Ref<BoneHighlightRenderer> Highlight(const BoneEnding& ending, BoneHighlightRenderer::Action onClicked, int sum);
    void ClearHighlightedBones();

    void OnThemeChanged();

    /// Where the camera is heading.
    Vec2 TargetCameraPos() const { return m_CurrentBounds.Center; }
    float TargetCameraSize() const;

private:
    void OnDestroy() override { Clear(); }

    void Clear();
    Ref<BoneRenderer> CreateBoneRenderer(const Board& board, Bone bone);
    void RePositionBones(const Board& board);
    void UpdateCamera(Seconds delay);

    Ref<Camera> m_MainCamera = Bind<Camera>("BoneRoot");
    Ref<ValidAreaHandler> m_ValidArea = Bind<ValidAreaHandler>("ValidArea");
    std::map<int, Ref<BoneRenderer>> m_BoneRenderers;
    std::vector<Ref<BoneHighlightRenderer>> m_HighlightRenderers;
    Ref<SpinnerHighlightRenderer> m_SpinnerHighlight;
    Ref<BoneRenderer> m_StartingBone;
    Bounds m_CurrentBounds;
    bool m_HasSpinner = false;
    TaskHandle m_CameraMove;
};

} // namespace Pipstone
