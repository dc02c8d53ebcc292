#pragma once

#include "engine/widgets/ListView.h"
#include "profile/catalogues/Collectables.h"

namespace Pipstone {

/// A grid of collectables with their prices, and a mark on the one in use. Its owner decides what comes of a choice.
class SelectionScrollerAdapter final : public Component {
public:
    /// Is told of a tap on an item that is not the marked one. The mark moves only with `OnEndSelect`.
    using Validation = std::function<void(Ref<SelectionScrollerAdapter> grid, int index, ISelectorItem& item)>;

    /// Fills the grid, and scrolls to the selected item. An unknown identifier marks nothing.
    void Refresh(int selectedID, std::vector<ISelectorItem*> data, Validation validateSelection);
    void Clear();

    /// Accepts the choice of this item.
    void OnEndSelect(const ISelectorItem& item);

private:
    void OnBeginSelect(int index);

    Ref<ListView> m_Scroller = Object()->GetOrAddComponent<ListView>();
    std::vector<ISelectorItem*> m_Data;
    Validation m_ValidateSelection;
    const ISelectorItem* m_Current = nullptr;
};

} // namespace Pipstone
