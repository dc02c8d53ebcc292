#pragma once

#include "engine/widgets/ListView.h"
#include "framework/widgets/MultiLabel.h"

namespace Pipstone {

/// A row of a `SimpleSelectionAdapter`, as the template `ChoiceList` makes it. A subclass adds `Show(value)`.
class SimpleSelectionItemRenderer : public Component {
public:
    SimpleSelectionItemRenderer()
    {
        // A copy is called, because the choice refills this very cell.
        Bind<Button>("Row")->Clicked.Connect(this, [this] { std::invoke(std::function(m_OnSelected)); });
    }

    void SetSelected(bool isSelected) { Object()->SetField("selected", isSelected); }
    void SetAction(std::function<void()> onSelected) { m_OnSelected = std::move(onSelected); }

protected:
    Ref<MultiLabel> m_Label = Bind<MultiLabel>("RowLabel");

private:
    std::function<void()> m_OnSelected;
};

/// A list of keyed entries, of which the player chooses one.
template <class Key, class Val, std::derived_from<SimpleSelectionItemRenderer> Renderer>
class SimpleSelectionAdapter final : public Component {
public:
    using Entries = std::vector<std::pair<Key, Val>>;

    /// Raised for a tap on any entry but the selected one.
    Signal<const Key&> SelectionChanged;

    /// Shows the entries from the top. A key that none of them has marks nothing.
    void Refresh(Key selected, Entries data)
    {
        m_CurrentSelection = std::move(selected);
        m_Data = std::move(data);
        m_Scroller->template SetItems<Renderer>(static_cast<int>(m_Data.size()), [this](Renderer& row, int index) {
            const auto& [key, value] = m_Data[index];
            row.Show(value);
            row.SetSelected(key == m_CurrentSelection);
            row.SetAction(IfAlive(this, [this, key] { OnSelected(key); }));
        });
    }

    void JumpToSelection()
    {
        const auto entry = std::ranges::find(m_Data, m_CurrentSelection, &Entries::value_type::first);
        m_Scroller->JumpTo(entry == m_Data.end() ? 0 : static_cast<int>(entry - m_Data.begin()));
    }

private:
    void OnSelected(const Key& key)
    {
        if (key != m_CurrentSelection) {
            m_CurrentSelection = key;
            m_Scroller->RefreshCells();
            SelectionChanged.Emit(m_CurrentSelection);
        }
    }

    Ref<ListView> m_Scroller = Object()->template GetOrAddComponent<ListView>();
    Entries m_Data;
    Key m_CurrentSelection{};
};

/// A row that shows a text as it is.
class SimpleTextSelectionItemRenderer final : public SimpleSelectionItemRenderer {
public:
    void Show(const std::string& text) { m_Label->SetText(text); }
};

using SimpleTextSelectionAdapter = SimpleSelectionAdapter<std::string, std::string, SimpleTextSelectionItemRenderer>;

} // namespace Pipstone
