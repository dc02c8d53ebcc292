#pragma once

#include "config/inspector/DeveloperWidgets.h"
#include "engine/widgets/ListView.h"
#include "framework/widgets/Toggles.h"

namespace Pipstone {

class BaseRecord;

/// One line of the inspector.
struct InspectorRow {
    std::string Name;
    /// Asked every frame while the row shows.
    std::function<std::string()> Value;
    /// A row without one has no button.
    std::string ButtonLabel;
    std::function<void()> OnButtonClick;
};

/// The inspector's sheet: four tabs over one list, and a viewer for JSON.
class InspectorScroller final : public Component {
public:
    void Open();

private:
    enum class ContentType { Local, Remote, Functions, Watches };

    void OnCreate() override;
    void ShowTab();
    std::vector<InspectorRow> RowsOf(ContentType content) const;
    std::vector<InspectorRow> RecordRows(const std::vector<BaseRecord*>& records) const;
    std::vector<InspectorRow> WatchRows() const;
    InspectorRow JsonRow(std::string name, std::string heading, std::function<std::string()> read) const;

    ToggleGroup m_Tabs{Bind<Toggle>("LocalTab"), Bind<Toggle>("RemoteTab"), Bind<Toggle>("FunctionsTab"),
                       Bind<Toggle>("WatchesTab")};
    Ref<ListView> m_List = Bind<ListView>("InspectorRows");
    Ref<TextViewer> m_JsonView = Bind<TextViewer>("JsonView");
    Ref<Button> m_CloseButton = Bind<Button>("SheetCloseButton");
};

} // namespace Pipstone
