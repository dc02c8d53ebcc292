// How a bone of the hand is dragged to the board.

#include "base/Log.h"
#include "config/Hawk.h"
#include "platform/CrashReporter.h"
#include "table/hands/MainPlayerPanel.h"

#include <algorithm>

namespace Pipstone {

void MainPlayerPanel::OnBeginDrag(const PointerEvent& pointer, Slot slot)
{
    if (!IsActive() || m_AutoPlay || !slot->UIBone()) {
        return;
    }
    const Bone bone = slot->UIBone()->Bone();
    if (!m_Store->Player1().Holds(bone)) {
        CrashReporter::SetCustomKey("Bone", bone.ToString());
        InvalidateBones();
        return;
    }
    // Asks about this one bone, as a span of length 1. With no open ends any bone may open the
    // line, so the test is skipped.
    if (!Board().BoneEndings().empty() && !Board().HasValidMoves({&bone, 1})) {
        return;
    }
    m_IsDragging = true;
    // The drag methods use the selected slot without testing it, so it has to stay set for as long
    // as m_IsDragging is.
    m_SelectedContainer = slot;
    for (const Slot& other : m_ContainerList) {
        other->ToggleEnabled(other == slot);
    }
    slot->ToggleDragging(true);
    ClearCrashlyticsKeys();
    CrashReporter::SetCustomKey("DragSelectedBone", bone.ToString());
    // A limit below 1 means that a drag never times out.
    if (const int limit = Hawk::MatchConfig().DragTimeoutSec; limit >= 1) {
        m_DragTimeout = RunAfter(Seconds(limit), [this] { AbortDrag(); });
    }

    // Dispatched rather than queued, and ahead of OnDrag, which colours the markers in
    // m_HighlightList.
    Dispatcher::Dispatch(
        GameHighlightBonesEvent{.BoneEndings = CandidateEnds(bone), .BoneDefinition = bone.Definition()});
    slot->UIBone()->UnStretch(m_AnimationPanel, *slot->Object());
    m_DropZones->SetActive(true);
    OnDrag(pointer);
    Dispatcher::QueueEvent(GameOnMainPlayerBeginDrag{});
}

void MainPlayerPanel::OnDrag(const PointerEvent& pointer)
{
    // The bone moves first because NearestHighlight measures from the bone and not from the
    // pointer; off the plane the two differ.
    SetDraggedPosition(pointer);
    const Ref<BoneHighlightRenderer> nearest = NearestHighlight();
    for (const Ref<BoneHighlightRenderer>& marker : m_HighlightList) {
        marker->ToggleRed(marker != nearest);
    }
}

/// Puts the bone under the pointer. Off the plane over the table it stays where it was.
void MainPlayerPanel::SetDraggedPosition(const PointerEvent& pointer)
{
    if (m_AnimationPanel->Contains(pointer.Position)) {
        m_SelectedContainer->UIBone()->Object()->SetCanvasPosition(pointer.Position);
    }
}

void MainPlayerPanel::OnDrop(DropLocationType location)
{
    // A drop can still arrive after a timeout or overtime has ended the drag.
    if (!m_IsDragging) {
        return;
    }
    if (location == DropLocationType::Board) {
        OnBoardBoneDrop();
    } else {
        OnDropFailed();
    }
}

/// Plays the dropped bone on the open end whose highlight is nearest, however far that is.
void MainPlayerPanel::OnBoardBoneDrop()
{
    const Ref<BoneHighlightRenderer> nearest = NearestHighlight();
    // On an empty table no marker is needed, as the bone opens the line. With open ends it means
    // that the drop failed.
    if (!nearest && !Board().BoneEndings().empty()) {
        OnDropFailed();
        return;
    }
    CrashReporter::SetCustomKey("DropSelectedBone", m_SelectedContainer->UIBone()->Bone().ToString());
    CrashReporter::SetCustomKey("DropValidHighlights", std::to_string(m_HighlightList.size()));
    CrashReporter::SetCustomKey("DropSelectedHighlight", nearest ? nearest->BoneEnding().ToString() : "none");
    // EndDrag leaves the selection in place, since OnFinishBoneSelection reads the bone from it.
    EndDrag();
    OnFinishBoneSelection(nearest ? std::optional(nearest->BoneEnding()) : std::nullopt);
}

void MainPlayerPanel::OnDropFailed()
{
    Log::Info("OnDropFailed");
    EndDrag();
    // Cleared only after EndDrag, which still uses it. Left set, it would make OnBoneSelected
    // ignore the next tap on this bone.
    const Slot slot = std::exchange(m_SelectedContainer, nullptr);
    slot->SetBone(slot->UIBone());
    Dispatcher::Dispatch(GameHighlightBonesEvent{});
    // OnBeginDrag disabled the other slots, so they are worked out again while the player may
    // still act.
    if (IsActive()) {
        HasMatchingBones();
    }
}

/// Takes the bone away from a pointer that is still down.
void MainPlayerPanel::AbortDrag()
{
    if (m_IsDragging) {
        m_SelectedContainer->SetDragFailed();
        OnDropFailed();
    }
}

void MainPlayerPanel::EndDrag()
{
    m_IsDragging = false;
    // A timer left running could abort a later drag.
    m_DragTimeout.Cancel();
    m_DropZones->SetActive(false);
    m_SelectedContainer->ToggleDragging(false);
    Dispatcher::QueueEvent(GameOnMainPlayerEndDrag{});
}

Ref<BoneHighlightRenderer> MainPlayerPanel::NearestHighlight() const
{
    const Vec2 dragged = m_SelectedContainer->UIBone()->Object()->CanvasPosition();
    // Squared lengths give the same order as distances: offsets {3, 4} and {6, 0} compare as 25
    // and 36. An empty list yields its end, which becomes null.
    const auto nearest = std::ranges::min_element(m_HighlightList, {}, [&](const Ref<BoneHighlightRenderer>& marker) {
        return (marker->Object()->CanvasPosition() - dragged).SquaredLength();
    });
    return nearest == m_HighlightList.end() ? nullptr : *nearest;
}

} // namespace Pipstone
