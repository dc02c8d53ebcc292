#pragma once

#include "engine/widgets/PointerArea.h"

namespace Pipstone {

/// A carousel that turns by itself and by swipes. Its template has a strip of "Pages" and the indicators "Pip1",
/// "Pip2" and so on.
class PageSwipeController final : public Component {
public:
    PageSwipeController();

    /// From 1.
    int CurrentPage() const { return m_CurrentPage; }

    void StartAutoMove();
    void PauseAutoMove() { m_IsActive = false; }

    /// After the last page comes the first.
    void NextPage() { MoveTo((m_CurrentPage % m_MaxPages) + 1); }
    /// Stops at the first page.
    void PreviousPage() { MoveTo(std::max(m_CurrentPage - 1, 1)); }

private:
    void OnCreate() override;
    void OnEnable() override { StartAutoMove(); }
    void Update() override;

    void OnEndDrag(const PointerEvent& drag);
    void MoveTo(int page);
    void DrawIndicator();

    int m_MaxPages = std::max(Object()->Field<int>("maxPages"), 1);
    Vec2 m_PageStep = Object()->Field<Vec2>("pageStep");
    Seconds m_TweenTime{Object()->Field<float>("tweenTime")};
    Color m_ActivePagePipColor = Object()->Field<Color>("activePagePipColor");
    Color m_HiddenPagePipColor = Object()->Field<Color>("hiddenPagePipColor");
    Ref<SceneObject> m_LevelPagesRect = Bind("Pages");
    Ref<PointerArea> m_Area = Object()->GetOrAddComponent<PointerArea>();
    std::vector<Ref<SceneObject>> m_Pips;

    Vec2 m_StartPos;
    int m_CurrentPage = 1;
    bool m_IsActive = false;
    Seconds m_LastMoveTime{};
    TaskHandle m_Move;
};

} // namespace Pipstone
