#pragma once

#include "engine/Component.h"

namespace Pipstone {

/// A scrolling list or grid of any length, drawn with only as many cells as fit. Needs the kit's `RecycledList` or
/// `RecycledGrid`, whose delegate is a `Cell`.
class ListView : public Component {
public:
    ListView();

    /// Shows `count` rows. `fill` is called with the cell's component `CellType` whenever a cell takes a row.
    template <class CellType>
    void SetItems(int count, std::type_identity_t<std::function<void(CellType&, int index)>> fill)
    {
        Reload(count, [fill = std::move(fill)](SceneObject& cell, int index) {
            fill(*cell.GetOrAddComponent<CellType>(), index);
        });
    }

    void Clear() { Reload(0, nullptr); }
    int Count() const { return m_Count; }

    /// Fills the cells on show again, and keeps the scroll position.
    void RefreshCells();
    /// The numbers are those of the view's own positioning modes.
    enum class Place { Top = 0, Middle = 1 };
    /// Brings a row to that place in the view, as far as the ends allow.
    void JumpTo(int index, Place place = Place::Middle);

private:
    void Reload(int count, std::function<void(SceneObject&, int)> fill);
    void Fill(SceneObject& cell);

    int m_Count = 0;
    std::function<void(SceneObject&, int)> m_Fill;
    std::vector<Ref<SceneObject>> m_Cells;
};

} // namespace Pipstone
