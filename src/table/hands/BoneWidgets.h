#pragma once

#include "engine/Animator.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/PointerArea.h"
#include "framework/essentials/Recycler.h"
#include "match/rules/Bone.h"

#include <span>

namespace Pipstone {

enum class BoneFace { Up, Down };

/// The picture of one bone away from the board: in a slot, under the pointer or in flight.
class UIBone final : public PoolingObject {
public:
    /// It starts greyed.
    void Initialize(Pipstone::Bone bone, BoneFace face);
    Pipstone::Bone Bone() const { return m_Bone; }

    void SetFace(BoneFace face);
    void ToggleEnabled(bool isEnabled);
    void OnThemeChanged();

    /// Fills the slot, and follows its size.
    void Stretch(Ref<SceneObject> slot);
    /// Moves to the plane, and appears there in the place and size of `model`.
    void UnStretch(Ref<SceneObject> plane, const SceneObject& model);

    /// Flies to an object, and arrives in its place, size and turn even if it moves meanwhile.
    Tween FlyTo(Ref<SceneObject> target, Seconds duration) const;

private:
    Ref<Image> m_BoneImage = Bind<Image>("Sprite");
    Pipstone::Bone m_Bone;
    BoneFace m_Face = BoneFace::Up;
    bool m_IsEnabled = false;
};

/// A slot that holds one bone or none, and turns the pointer into taps and drags. Recycling it recycles its bone.
class UIBoneContainer final : public PoolingObject {
public:
    /// Any may be missing.
    struct Callbacks {
        std::function<void(Ref<UIBoneContainer>)> OnSelection;
        std::function<void(const PointerEvent&, Ref<UIBoneContainer>)> OnBeginDrag;
        std::function<void(const PointerEvent&)> OnDrag;
        /// The drag ended on no drop zone.
        std::function<void()> OnDropFailed;
    };

    UIBoneContainer();

    /// A slot from the pool, locked and empty, as the parent's last child.
    static Ref<UIBoneContainer> Make(Ref<SceneObject> parent, std::string_view name, Callbacks callbacks = {});
    /// Puts a new, greyed picture of the bone in the slot.
    void Fill(Bone bone, BoneFace face);

    Ref<Pipstone::UIBone> UIBone() const { return m_UIBone; }
    /// Holds another picture, or none, and leaves the former one alone.
    void SetBone(Ref<Pipstone::UIBone> bone);

    /// Unlocks and lights the slot, or locks and greys it.
    void ToggleEnabled(bool isEnabled);
    /// Whether the bone can be played now. The slot is unlocked exactly then.
    bool ParseDominoEnds(bool isActive, std::span<const BoneEnding> openEnds);

    void ToggleDragging(bool isDragging) { m_IsDragging = isDragging; }
    /// The release that follows is no tap.
    void SetDragFailed() { m_DragFailed = true; }

private:
    void OnRecycled() override;
    void OnReleased(const PointerEvent& pointer);

    Ref<Pipstone::UIBone> m_UIBone;
    Callbacks m_Callbacks;
    /// The pointer went down on this slot in its present use, and has not come up yet.
    bool m_IsPressed = false;
    bool m_CanClick = false;
    bool m_IsDragging = false;
    bool m_DragFailed = false;
};

/// A bone of the opponent's hand: face down until the wand reveals it.
class UIAdversaryBone final : public PoolingObject {
public:
    void Initialize(Pipstone::Bone bone);
    void OnThemeChanged();
    void Reveal();
    /// Keeps its place in the hand, and shows nothing.
    void Hide();

    /// Nothing while hidden.
    std::optional<Pipstone::Bone> Bone() const { return m_Bone; }
    bool IsRevealed() const { return m_IsRevealed; }

private:
    Ref<Animator> m_Animator = Object()->AddComponent<Animator>();
    Ref<Image> m_BoneDownImage = Bind<Image>("Down");
    Ref<Image> m_BoneUpImage = Bind<Image>("Up");
    std::optional<Pipstone::Bone> m_Bone;
    bool m_IsRevealed = false;
};

enum class DropLocationType { General, Board };

/// A zone that reports a bone being dropped on it.
class DropHandler final : public PointerArea {
public:
    void Initialize(DropLocationType location, std::function<void(DropLocationType)> onDrop);
};

} // namespace Pipstone
