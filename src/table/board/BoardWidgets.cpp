/*
 * Draws single bones and the markers that sit on them. These objects are pooled, so each
 * Initialize has to overwrite what the previous use left behind. Markers become children of a bone
 * view and therefore move and turn with it.
 */
#include "table/board/BoardWidgets.h"

#include "engine/Camera.h"
#include "engine/widgets/PointerArea.h"
#include "profile/catalogues/Collectables.h"

namespace Pipstone {
namespace {

void AttachTo(SceneObject& object, const BoneRenderer& bone)
{
    object.SetParent(bone.Object());
    object.SetPosition(bone.Object()->Size() / 2);
}

} // namespace

PIPSTONE_COMPONENT(BoneRenderer);
PIPSTONE_COMPONENT(BoneHighlightRenderer);
PIPSTONE_COMPONENT(SpinnerHighlightRenderer);

float NearestTurn(float from, float to)
{
    // From 0 to -270 the remainder is 90, so the bone turns by 90 and not by 270 the other way.
    return from + std::remainder(to - from, 360.0F);
}

void BoneRenderer::Initialize(Pipstone::Bone bone)
{
    m_Bone = bone;
    // Without this, a reused bone would glide in from its former place.
    m_Placement.reset();
    m_Sprite->Object()->SetScale(BoneScaleFactor);
    OnThemeChanged();
}

void BoneRenderer::OnThemeChanged()
{
    m_Sprite->SetSprite(BoneTheme::SelectedTheme().GetBoneSprite(m_Bone.ID()));
}

void BoneRenderer::SetPlacement(const BonePlacementData& placementData)
{
    // Stored before the angles are worked out, because Rotation() reads the new placement. An
    // unchanged placement leaves a running glide alone.
    const std::optional<BonePlacementData> previous = std::exchange(m_Placement, placementData);
    const Vec2 position = Camera::ToLocal(placementData.Position);
    if (!previous) {
        Object()->SetPosition(position);
        Object()->SetRotation(-Rotation());
    } else if (*previous != placementData) {
        const float angle = NearestTurn(Object()->Rotation(), -Rotation());
        m_Glide.Cancel();
        m_Glide = Run(Tween::Move(Object(), position, 500ms).Join(Tween::Rotate(Object(), angle, 500ms)));
    }
}

float BoneRenderer::Rotation() const
{
    const Vec2 top = Placement().Top;
    if (top.X != 0) {
        return top.X < 0 ? 90 : 270;
    }
    return top.Y < 0 ? 180 : 0;
}

BoneHighlightRenderer::BoneHighlightRenderer()
{
    // Connected once for the marker's whole life; Initialize only swaps the end and the action.
    Object()->AddComponent<PointerArea>()->Released.Connect(this, [this](const PointerEvent&) {
        // A copy, because the action recycles this marker.
        if (const Action action = m_OnClicked) {
            action(m_BoneEnding);
        }
    });
}

void BoneHighlightRenderer::Initialize(const BoneRenderer& boneRenderer, const Pipstone::BoneEnding& boneEnding,
                                       Action onClicked, int sum)
{
    m_BoneEnding = boneEnding;
    m_OnClicked = std::move(onClicked);
    AttachTo(*Object(), boneRenderer);
    m_PinObject->SetActive(sum > 0);
    // Cancels the bone's own turn of -Rotation(), so the sum stays upright.
    m_PinObject->SetRotation(boneRenderer.Rotation());
    m_SumLabel->SetText(std::to_string(sum));
    ToggleRed(false);
}

void SpinnerHighlightRenderer::Initialize(const BoneRenderer& boneRenderer)
{
    AttachTo(*Object(), boneRenderer);
}

} // namespace Pipstone
