/*
 * Fills a grid with catalogue items and keeps the mark on the one in use. A click goes from the
 * cell to OnBeginSelect, which passes it to the owner's callback; the mark stays where it is until
 * the owner calls OnEndSelect. Items are held as plain pointers that the grid does not own, so
 * they must outlive its use of them.
 */
#include "screens/pickers/SelectionScrollerAdapter.h"

#include "framework/widgets/MultiLabel.h"

namespace Pipstone {
namespace {

/// One slot of the grid.
class SelectionItemRenderer final : public Component {
public:
    SelectionItemRenderer()
    {
        // A copy is called, because the choice refills this very cell.
        Bind<Button>("Slot")->Clicked.Connect(this, [this] { std::invoke(std::function(m_OnSelected)); });
    }

    void Set(const ISelectorItem& item, const ISelectorItem* current, std::function<void()> onSelected)
    {
        // Compares addresses, so an equal copy of the current item would not be marked.
        const bool isSelected = &item == current;
        m_OnSelected = std::move(onSelected);
        Object()->SetName("Item" + std::to_string(item.ID()));
        m_MainImg->SetSprite(item.GetLogo());
        m_Checkmark->SetActive(isSelected);
        m_PriceContainer->SetActive(item.Price() > 0 && !isSelected);
        m_PriceLabel->SetText(std::to_string(item.Price()));
    }

private:
    Ref<Image> m_MainImg = Bind<Image>("MainImg");
    Ref<SceneObject> m_Checkmark = Bind("Checkmark");
    Ref<SceneObject> m_PriceContainer = Bind("PriceContainer");
    Ref<MultiLabel> m_PriceLabel = Bind<MultiLabel>("PriceLabel");
    std::function<void()> m_OnSelected;
};

} // namespace

void SelectionScrollerAdapter::Refresh(int selectedID, std::vector<ISelectorItem*> data, Validation validateSelection)
{
    m_Data = std::move(data);
    m_ValidateSelection = std::move(validateSelection);
    // Searches m_Data after the move, because the position found also gives the scroll index
    // below. With identifiers 4, 7, 9 and selectedID 7 it is 1.
    const auto selected = std::ranges::find(m_Data, selectedID, &ISelectorItem::ID);
    m_Current = selected == m_Data.end() ? nullptr : *selected;

    m_Scroller->SetItems<SelectionItemRenderer>(static_cast<int>(m_Data.size()), [this](auto& slot, int index) {
        slot.Set(*m_Data[index], m_Current, IfAlive(this, [this, index] { OnBeginSelect(index); }));
    });
    m_Scroller->JumpTo(m_Current ? static_cast<int>(selected - m_Data.begin()) : 0);
}

void SelectionScrollerAdapter::Clear()
{
    m_Scroller->Clear();
    m_Data.clear();
}

void SelectionScrollerAdapter::OnBeginSelect(int index)
{
    // A cell may still hold an index from a longer list or from before Clear, so the range is
    // checked first.
    if (index < std::ssize(m_Data) && m_Data[index] != m_Current) {
        m_ValidateSelection(this, index, *m_Data[index]);
    }
}

void SelectionScrollerAdapter::OnEndSelect(const ISelectorItem& item)
{
    m_Current = &item;
    m_Scroller->RefreshCells();
}

} // namespace Pipstone
