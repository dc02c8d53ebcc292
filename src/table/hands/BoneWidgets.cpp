/*
 * Draws bones outside the board and handles the pointer on the slots that hold them. UIBone
 * repaints itself from its stored face, light and theme, and moves between a slot and a free plane
 * with Stretch and UnStretch. UIBoneContainer reacts only when it is both unlocked and filled, and
 * passes taps and drags to its owner's callbacks. The objects come from a pool, so Initialize and
 * OnRecycled must wipe what the former use left.
 */
#include "table/hands/BoneWidgets.h"

#include "config/Hawk.h"
#include "profile/catalogues/Collectables.h"
#include "table/Factory.h"
#include "table/board/BoardWidgets.h"

#include <algorithm>

namespace Pipstone {
namespace {

/// The long side of a bone as it is drawn, whether it stands or lies.
float DrawnLength(const SceneObject& bone)
{
    return std::max(bone.CanvasSize().X, bone.CanvasSize().Y);
}

// Adds up the rotations of the object and its ancestors: a bone at 90 under a parent at 30 gives
// 120.
float TurnOnCanvas(const SceneObject& object)
{
    return object.Rotation() + (object.Parent() ? TurnOnCanvas(*object.Parent()) : 0);
}

} // namespace

PIPSTONE_COMPONENT(UIBone);
PIPSTONE_COMPONENT(UIBoneContainer);
PIPSTONE_COMPONENT(UIAdversaryBone);

void UIBone::Initialize(Pipstone::Bone bone, BoneFace face)
{
    m_Bone = bone;
    m_Face = face;
    m_IsEnabled = false;
    // FlyTo may have left a turn on a pooled picture, and its next flight starts counting from 0.
    Object()->SetRotation(0);
    OnThemeChanged();
}

void UIBone::SetFace(BoneFace face)
{
    m_Face = face;
    OnThemeChanged();
}

void UIBone::ToggleEnabled(bool isEnabled)
{
    m_IsEnabled = isEnabled;
    OnThemeChanged();
}

void UIBone::OnThemeChanged()
{
    const BoneTheme& theme = BoneTheme::SelectedTheme();
    m_BoneImage->SetColor(m_IsEnabled ? theme.EnabledColor() : theme.DisabledColor());
    m_BoneImage->SetSprite(m_Face == BoneFace::Up ? theme.GetBoneSprite(m_Bone.ID()) : theme.GetBackSprite());
}

void UIBone::Stretch(Ref<SceneObject> slot)
{
    Object()->SetParent(slot);
    Object()->SetField("stretched", true);
    Object()->SetScale(1);
    Object()->SetPosition(slot->Size() / 2);
}

void UIBone::UnStretch(Ref<SceneObject> plane, const SceneObject& model)
{
    const Vec2 position = model.CanvasPosition();
    const float length = DrawnLength(model);
    Object()->SetField("stretched", false);
    Object()->SetParent(plane);
    // The long side sets the scale: a model drawn 120 long and a picture 240 high give 0.5.
    Object()->SetScale(length / Object()->Size().Y);
    Object()->SetCanvasPosition(position);
}

Tween UIBone::FlyTo(Ref<SceneObject> target, Seconds duration) const
{
    // Start place and scale are captured once, but the target is read at each step. From x 100,
    // with the target now at 400, half progress gives 250, and full progress gives the target's
    // own place. A step without a target leaves the bone where it is.
    return Tween::To(
        0, 1, duration,
        [bone = Object(), target, from = Object()->CanvasPosition(), fromScale = Object()->Scale()](float progress) {
            if (target) {
                bone->SetScale(std::lerp(fromScale, DrawnLength(*target) / bone->Size().Y, progress));
                bone->SetRotation(NearestTurn(0, TurnOnCanvas(*target)) * progress);
                bone->SetCanvasPosition(from + ((target->CanvasPosition() - from) * progress));
            }
        });
}

UIBoneContainer::UIBoneContainer()
{
    PointerArea& area = *Object()->AddComponent<PointerArea>();
    area.Pressed.Connect(this, [this](const PointerEvent&) { m_IsPressed = true; });
    area.Released.Connect(this, &UIBoneContainer::OnReleased);
    area.DragBegan.Connect(this, [this](const PointerEvent& pointer) {
        // A copy, because a hand that has gone wrong is built again, and this slot reused, inside the call.
        if (const auto onBeginDrag = m_Callbacks.OnBeginDrag; m_CanClick && onBeginDrag) {
            onBeginDrag(pointer, this);
        }
    });
    area.Dragged.Connect(this, [this](const PointerEvent& pointer) {
        if (m_IsDragging) {
            m_Callbacks.OnDrag(pointer);
        }
    });
    area.DragEnded.Connect(this, [this](const PointerEvent&) {
        if (m_IsDragging) {
            m_Callbacks.OnDropFailed();
        }
    });
}

Ref<UIBoneContainer> UIBoneContainer::Make(Ref<SceneObject> parent, std::string_view name, Callbacks callbacks)
{
    const Ref<UIBoneContainer> slot = Factory::GetUIBoneContainer();
    slot->m_Callbacks = std::move(callbacks);
    slot->Object()->SetName(name);
    slot->Object()->SetParent(parent);
    return slot;
}

void UIBoneContainer::Fill(Bone bone, BoneFace face)
{
    const Ref<Pipstone::UIBone> image = Factory::GetUIBone();
    image->Initialize(bone, face);
    SetBone(image);
}

void UIBoneContainer::SetBone(Ref<Pipstone::UIBone> bone)
{
    m_UIBone = bone;
    if (bone) {
        bone->Stretch(Object());
    }
    // The picture keeps its own colour. A slot unlocked while empty starts to react as soon as it
    // is filled.
    Object()->SetInteractable(m_CanClick && bone);
}

void UIBoneContainer::ToggleEnabled(bool isEnabled)
{
    m_CanClick = isEnabled;
    Object()->SetInteractable(m_CanClick && m_UIBone);
    if (m_UIBone) {
        m_UIBone->ToggleEnabled(isEnabled);
    }
}

bool UIBoneContainer::ParseDominoEnds(bool isActive, std::span<const BoneEnding> openEnds)
{
    const auto fits = [this](const BoneEnding& end) { return m_UIBone->Bone().CanConnect(end.Value); };
    // An empty list of ends accepts every bone. With ends 5 and 2, a 3-5 fits through its 5. The
    // test for a bone comes first, since fits reads it.
    ToggleEnabled(isActive && m_UIBone && (openEnds.empty() || std::ranges::any_of(openEnds, fits)));
    // With MatchingBones off, the picture is lit even if the slot stays locked, so its colour
    // tells nothing about fitting.
    if (m_UIBone && !Hawk::MatchingBones()) {
        m_UIBone->ToggleEnabled(true);
    }
    return m_CanClick;
}

void UIBoneContainer::OnRecycled()
{
    // The slot lets go of the picture first, so that ToggleEnabled below cannot repaint one
    // already back in the pool.
    Factory::Recycle(std::exchange(m_UIBone, nullptr));
    ToggleEnabled(false);
    m_IsPressed = false;
    m_IsDragging = false;
    m_DragFailed = false;
}

void UIBoneContainer::OnReleased(const PointerEvent& /*pointer*/)
{
    // A slot handed out again while the pointer was down takes no tap from that earlier press.
    const bool pressedHere = std::exchange(m_IsPressed, false);
    // The failed-drag mark is consumed whatever the other tests say, so it swallows one release
    // and no more.
    if (!std::exchange(m_DragFailed, false) && pressedHere && m_CanClick && !m_IsDragging) {
        // A copy, because the tap may rebuild the hand and reuse this slot.
        if (const auto onSelection = m_Callbacks.OnSelection) {
            onSelection(this);
        }
    }
}

void UIAdversaryBone::Initialize(Pipstone::Bone bone)
{
    // Hide clears m_Bone, so the bone is stored after it.
    Hide();
    m_Bone = bone;
    OnThemeChanged();
}

void UIAdversaryBone::OnThemeChanged()
{
    const BoneTheme& theme = BoneTheme::SelectedTheme();
    m_BoneDownImage->SetSprite(m_Bone ? theme.GetAdversary() : Sprite());
    m_BoneUpImage->SetSprite(m_Bone && m_IsRevealed ? theme.GetBoneSprite(m_Bone->ID()) : Sprite());
}

void UIAdversaryBone::Reveal()
{
    m_IsRevealed = true;
    OnThemeChanged();
    m_Animator->SetBool("IsUp", true);
}

void UIAdversaryBone::Hide()
{
    m_Bone.reset();
    m_IsRevealed = false;
    m_Animator->SetBool("IsUp", false);
    OnThemeChanged();
}

void DropHandler::Initialize(DropLocationType location, std::function<void(DropLocationType)> onDrop)
{
    // The zone's location is bound here, so one callback can serve several zones.
    Dropped.Connect(this, [location, onDrop = std::move(onDrop)](const PointerEvent&) { onDrop(location); });
}

} // namespace Pipstone
