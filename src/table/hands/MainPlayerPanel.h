#pragma once

#include "framework/widgets/MultiLabel.h"
#include "table/TableObserver.h"
#include "table/board/BoardWidgets.h"
#include "table/hands/BoneWidgets.h"

namespace Pipstone {

/// The local player's hand. It turns taps and drags into moves, asks for a draw or passes when nothing fits, and plays
/// by itself once the turn's time has run out.
class MainPlayerPanel final : public TableObserver {
private:
    using Slot = Ref<UIBoneContainer>;

    void OnCreate() override;
    void OnDestroy() override { ClearHand(); }
    void OnEvent(const FluxEvent& event) override;
    void OnInterrupted() override;

    // The hand
    void BuildHand();
    void InvalidateBones();
    void FillHand();
    void ClearHand();
    Slot AddSlot(UIBoneContainer::Callbacks callbacks);
    UIBoneContainer::Callbacks TapAndDragCallbacks();
    Slot EmptySlot() const;
    void OnBoneyardDraw(Bone bone);
    void RefreshBonesLabel();

    // The turn
    bool IsActive() const;
    void UpdateState();
    std::vector<Slot> HasMatchingBones();
    void RequestDraw();
    void AutoDrawBone();
    Task<> PassAfterPause();
    void AutoPlayBone();
    void ShowTutorial(const Slot& playable);

    // Choosing a bone and an end
    static void ClearCrashlyticsKeys();
    void OnBoneSelected(Slot slot);
    std::vector<BoneEnding> CandidateEnds(Bone bone) const;
    void OnFinishBoneSelection(std::optional<BoneEnding> ending);
    void OnFinishMove();

    // Dragging
    void OnBeginDrag(const PointerEvent& pointer, Slot slot);
    void OnDrag(const PointerEvent& pointer);
    void SetDraggedPosition(const PointerEvent& pointer);
    void OnDrop(DropLocationType location);
    void OnBoardBoneDrop();
    void OnDropFailed();
    void AbortDrag();
    void EndDrag();
    Ref<BoneHighlightRenderer> NearestHighlight() const;

    Ref<SceneObject> m_Root = Bind("Hand");
    Ref<SceneObject> m_AnimationPanel = Bind("AnimationPlane");
    Ref<SceneObject> m_DropZones = Bind("DropZones");
    Ref<DropHandler> m_GeneralDropHandler = Bind<DropHandler>("GeneralDropZone");
    Ref<DropHandler> m_BoardDropHandler = Bind<DropHandler>("BoardDropZone");
    Ref<MultiLabel> m_BonesLabel = Bind<MultiLabel>("BonesLabel");

    /// In hand order. An empty slot at the end waits for a drawn bone.
    std::vector<Slot> m_ContainerList;
    Slot m_SelectedContainer;
    std::vector<Ref<BoneHighlightRenderer>> m_HighlightList;
    TaskHandle m_DragTimeout;
    TaskHandle m_Passing;
    int m_TutorialCount = 0;
    bool m_AutoPlay = false;
    bool m_IsPaused = false;
    bool m_IsDragging = false;
    bool m_IsDrawing = false;
};

} // namespace Pipstone
