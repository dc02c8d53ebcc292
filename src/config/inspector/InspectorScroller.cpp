/*
 * Turns records, operations and watches into uniform rows and shows those of the selected tab in
 * one list. ShowTab asks RowsOf for the rows and hands them to the list, whose cells poll each
 * row's Value and run its button action. JSON rows show only a placeholder and send their text to
 * the viewer when tapped. The rows hold closures, so a cell keeps following its source without
 * going back to the tab.
 */
#include "config/inspector/InspectorScroller.h"

#include "base/JsonValue.h"
#include "base/Log.h"
#include "config/Hawk.h"
#include "config/inspector/HawkInspector.h"
#include "config/records/AppRecords.h"

namespace Pipstone {
namespace {

/// The cell that shows a row, and follows its value.
class InspectorItem final : public Component {
public:
    void Initialize(InspectorRow row)
    {
        m_Row = std::move(row);
        m_ItemNameLabel->SetText(m_Row.Name);
        m_Button->Object()->SetField("text", m_Row.ButtonLabel);
        // Rows without a label also come without an OnButtonClick, and calling an empty
        // std::function throws, so their button must stay hidden.
        m_Button->SetActive(!m_Row.ButtonLabel.empty());
        // Fills in the value at once, so that the cell does not show its former text until the
        // next frame.
        Update();
    }

private:
    void OnCreate() override
    {
        // The row is looked up at the time of the click, so this one connection serves whichever
        // row Initialize stored last.
        m_Button->Clicked.Connect(this, [this] { m_Row.OnButtonClick(); });
    }

    void Update() override
    {
        // Compares first, so the label is set only when the text has changed, although this runs
        // every frame.
        if (std::string value = m_Row.Value ? m_Row.Value() : ""; value != m_ItemValueLabel->Text()) {
            m_ItemValueLabel->SetText(std::move(value));
        }
    }

    Ref<Label> m_ItemNameLabel = Bind<Label>("ItemName");
    Ref<Label> m_ItemValueLabel = Bind<Label>("ItemValue");
    Ref<Button> m_Button = Bind<Button>("ItemButton");
    InspectorRow m_Row;
};

/// Starts and stops the sync server.
class ToggleAutoSyncButton final : public Component {
    void OnCreate() override
    {
        m_Button->Clicked.Connect(this, [this] {
            LogFailures([] { Hawk::ToggleSyncServer(!Hawk::SyncServerActive()); });
            Relabel();
        });
        // The label is read from the server's state and not from the click, so after a start that
        // failed it still says "Start Sync".
        Relabel();
    }

    void Relabel() { Object()->SetField("text", std::string(Hawk::SyncServerActive() ? "Stop Sync" : "Start Sync")); }

    Ref<Button> m_Button = Object()->GetOrAddComponent<Button>();
};

std::vector<InspectorRow> FunctionRows()
{
    std::vector<InspectorRow> rows;
    for (const HawkButtonInfo& button : HawkInspector::HawkButtons()) {
        // The button writes this string and the value closure reads it. Rows are copied on their
        // way to the cells, and the shared pointer lets all copies see the same result. It is
        // empty until the first run, and building the tab again starts with a new one.
        const auto shown = std::make_shared<std::string>();
        const auto execute = [shown, invoke = button.Invoker] {
            const std::optional<std::string> result = invoke();
            if (result) {
                Log::Info("{}", *result);
            }
            *shown = result.value_or("n/a");
        };
        rows.push_back({button.MethodName, [shown] { return *shown; }, "Exec", execute});
    }
    return rows;
}

} // namespace

PIPSTONE_COMPONENT(InspectorItem);
PIPSTONE_COMPONENT(InspectorScroller);
PIPSTONE_COMPONENT(ToggleAutoSyncButton);

void InspectorScroller::OnCreate()
{
    // Selected before the handler is connected and without a notification, so no rows are built
    // until Open finds the list empty.
    m_Tabs.SelectWithoutNotify(static_cast<int>(ContentType::Local));
    m_Tabs.Changed.Connect(this, [this](int /*tab*/) { ShowTab(); });
    m_CloseButton->Clicked.Connect(this, [this] { Object()->SetActive(false); });
}

void InspectorScroller::Open()
{
    Object()->SetActive(true);
    // Records follow their values by themselves, but watches come and go.
    if (m_List->Count() == 0 || static_cast<ContentType>(m_Tabs.Selected()) == ContentType::Watches) {
        ShowTab();
    }
}

void InspectorScroller::ShowTab()
{
    m_JsonView->Hide();
    const std::vector<InspectorRow> rows = RowsOf(static_cast<ContentType>(m_Tabs.Selected()));
    // The callback owns a copy of the rows, because the local vector ends with this method.
    m_List->SetItems<InspectorItem>(static_cast<int>(rows.size()),
                                    [rows](InspectorItem& item, int index) { item.Initialize(rows[index]); });
}

std::vector<InspectorRow> InspectorScroller::RowsOf(ContentType content) const
{
    switch (content) {
    case ContentType::Local:
        return RecordRows(Hawk::GetLocalRecords());
    case ContentType::Remote:
        return RecordRows(Hawk::GetRemoteRecords());
    case ContentType::Functions:
        return FunctionRows();
    case ContentType::Watches:
        return WatchRows();
    }
    // Reached only by a selection outside the four tabs, which gives an empty list.
    return {};
}

std::vector<InspectorRow> InspectorScroller::RecordRows(const std::vector<BaseRecord*>& records) const
{
    std::vector<InspectorRow> rows;
    // The records last as long as the run, and so outlive the rows.
    for (const BaseRecord* record : records) {
        const std::string name =
            record->RecordName() + (record->RemoteName().empty() ? "" : " (" + record->RemoteName() + ")");
        if (dynamic_cast<const IJsonAppRecord*>(record)) {
            rows.push_back(JsonRow(name, record->RecordName(), [record] { return JsonText(record->GetValue(), 2); }));
        } else {
            rows.push_back({.Name = name, .Value = [record] { return record->GetSaveData(); }});
        }
    }
    return rows;
}

std::vector<InspectorRow> InspectorScroller::WatchRows() const
{
    std::vector<InspectorRow> rows;
    for (const auto& [id, watch] : HawkInspector::Instance()->WatchItems()) {
        // Copies the watch, so the row can still read it after RemoveWatch has taken it out of the
        // map.
        const auto read = [watch] { return watch.GetValue(); };
        rows.push_back(watch.ConvertToJson == ConvertToJson::Yes ? JsonRow(watch.Description, watch.Description, read)
                                                                 : InspectorRow{watch.Description, read});
    }
    return rows;
}

InspectorRow InspectorScroller::JsonRow(std::string name, std::string heading, std::function<std::string()> read) const
{
    // The text is read at the tap and not every frame, so the viewer shows a snapshot that does
    // not follow later changes.
    return {
        std::move(name), [] { return "Json Field"; }, "Open",
        [viewer = m_JsonView, heading = std::move(heading), read = std::move(read)] { viewer->Show(heading, read()); }};
}

} // namespace Pipstone
