#pragma once

#include "engine/Animator.h"
#include "engine/widgets/Controls.h"
#include "framework/essentials/Recycler.h"
#include "match/rules/Bone.h"
#include "table/layout/Placement.h"

namespace Pipstone {

/// The size of a laid bone's picture, against the room that the layout gives it.
inline constexpr float BoneScaleFactor = 0.9F;

/// The angle nearest to `from` that looks like `to`, so that a turn takes the short way.
float NearestTurn(float from, float to);

/// A bone on the table.
class BoneRenderer final : public PoolingObject {
public:
    void Initialize(Pipstone::Bone bone);
    void OnThemeChanged();

    /// The first placement is immediate; the bone glides to later ones.
    void SetPlacement(const BonePlacementData& placementData);
    const BonePlacementData& Placement() const { return m_Placement.value(); }
    /// In degrees, counter-clockwise, from 0 up to 360.
    float Rotation() const;

private:
    Ref<Image> m_Sprite = Bind<Image>("Sprite");
    Pipstone::Bone m_Bone;
    std::optional<BonePlacementData> m_Placement;
    TaskHandle m_Glide;
};

/// Marks an open end on which the chosen bone fits, and can be tapped.
class BoneHighlightRenderer final : public PoolingObject {
public:
    using Action = std::function<void(Pipstone::BoneEnding)>;

    BoneHighlightRenderer();

    /// A positive `sum` is shown on a pin.
    void Initialize(const BoneRenderer& boneRenderer, const Pipstone::BoneEnding& boneEnding, Action onClicked,
                    int sum);
    /// Red says that the dragged bone would go to another end.
    void ToggleRed(bool isRed) { m_Animator->SetBool("Red", isRed); }
    const Pipstone::BoneEnding& BoneEnding() const { return m_BoneEnding; }

private:
    Ref<SceneObject> m_PinObject = Bind("Pin");
    Ref<Label> m_SumLabel = Bind<Label>("Sum");
    Ref<Animator> m_Animator = Object()->AddComponent<Animator>();
    Pipstone::BoneEnding m_BoneEnding;
    Action m_OnClicked;
};

/// The glow around the spinner in All Fives.
class SpinnerHighlightRenderer final : public PoolingObject {
public:
    void Initialize(const BoneRenderer& boneRenderer);
};

} // namespace Pipstone
