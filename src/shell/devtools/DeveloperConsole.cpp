/*
 * Shows the log and the options on one sheet and passes the log on for sending. ConsoleLauncher
 * turns events of the application store into calls on the shared DeveloperConsole. The handle, a
 * change of tab and OpenLog all lead to ShowPage, which fits the widgets to the selected tab.
 * ListEntries then rebuilds the log's cells if the log's revision has moved, and Update repeats
 * that while the list is in view and at its end.
 */
#include "shell/devtools/DeveloperConsole.h"

#include "base/EnumNames.h"
#include "framework/navigation/NavigationEvents.h"
#include "screens/settings/UIConsoleAccessPanel.h"
#include "shell/events/GlobalEvents.h"
#include "shell/store/GlobalStore.h"

namespace Pipstone {
namespace {

struct Holder {
    Ref<DeveloperConsole> Console;
};

/// A cell of either list: a text that can be tapped.
class ConsoleCell final : public Component {
public:
    void Initialize(std::string text, std::function<void()> onClick)
    {
        Object()->SetField("caption", std::move(text));
        m_OnClick = std::move(onClick);
    }

private:
    void OnCreate() override
    {
        // Connected once, with m_OnClick looked up at the tap, so another Initialize replaces the
        // action instead of adding a second one.
        m_Button->Clicked.Connect(this, [this] { LogFailures(m_OnClick); });
    }

    Ref<Button> m_Button = Bind<Button>("CellButton");
    std::function<void()> m_OnClick;
};

} // namespace

PIPSTONE_COMPONENT(ConsoleCell);
PIPSTONE_COMPONENT(DeveloperConsole);

Ref<DeveloperConsole> DeveloperConsole::Instance()
{
    Ref<DeveloperConsole>& console = PerRun<Holder>().Console;
    if (!console) {
        console = InstantiateDeveloperPanel("devtools/Console.qml")->GetComponent<DeveloperConsole>();
    }
    return console;
}

void DeveloperConsole::OnCreate()
{
    m_Handle->Clicked.Connect(this, &DeveloperConsole::ShowPage);
    // Selected silently and before Changed is connected, because ShowPage would open the sheet as
    // soon as the console is made.
    m_Tabs.SelectWithoutNotify(static_cast<int>(Page::Log));
    m_Tabs.Changed.Connect(this, [this](int /*tab*/) { ShowPage(); });
    m_SendButton->Clicked.Connect(this, ConsoleDumpHelper::SendConsoleData);
    m_CloseButton->Clicked.Connect(this, &DeveloperConsole::Hide);
}

void DeveloperConsole::SetOptions(const std::vector<ConsoleOption>& options)
{
    // The callback keeps its own copy of the options, since ConsoleLauncher passes a temporary
    // list.
    m_Options->SetItems<ConsoleCell>(static_cast<int>(options.size()), [options](ConsoleCell& cell, int index) {
        cell.Initialize(options[index].Name, options[index].Run);
    });
}

void DeveloperConsole::OpenLog()
{
    // Silent, so that ShowPage runs once, from the call below, whichever tab was selected before.
    m_Tabs.SelectWithoutNotify(static_cast<int>(Page::Log));
    ShowPage();
}

void DeveloperConsole::ShowPage()
{
    // The cast relies on m_Tabs listing its toggles in the order of Page: 0 is the log, 1 the
    // options.
    const auto page = static_cast<Page>(m_Tabs.Selected());
    m_Sheet->SetActive(true);
    m_EntryView->Hide();
    m_Entries->Object()->SetActive(page == Page::Log);
    m_Options->Object()->SetActive(page == Page::Options);
    ListEntries();
}

void DeveloperConsole::Update()
{
    // The list holds still while it is scrolled back, so that it can be read.
    if (m_Entries->Object()->IsActive() && m_Entries->Object()->Field<bool>("atYEnd")) {
        ListEntries();
    }
}

void DeveloperConsole::ListEntries()
{
    // The field starts at -1 and the log's revision at 0, so the first call fills the list even if
    // nothing has been logged.
    if (std::exchange(m_ListedRevision, ConsoleLog::Revision()) == ConsoleLog::Revision()) {
        return;
    }
    const std::vector<ConsoleDumpItem> entries = ConsoleLog::Entries();
    const int count = static_cast<int>(entries.size());
    m_Entries->SetItems<ConsoleCell>(count, [entries, viewer = m_EntryView](ConsoleCell& cell, int index) {
        const ConsoleDumpItem& entry = entries[index];
        cell.Object()->SetField("logType", EnumName(entry.LogType));
        cell.Object()->SetField("repeats", entry.Count);
        // Each cell's action holds its own entry, so a tap shows the message as listed, even if
        // the log has dropped it since.
        cell.Initialize(entry.Message, [viewer, entry] {
            viewer->Show(EnumName(entry.LogType), entry.Message + "\n\n" + entry.StackTrace);
        });
    });
    m_Entries->JumpTo(count - 1, ListView::Place::Top);
}

void ConsoleLauncher::OnCreate()
{
    GlobalStore::Instance().RegisterObserver(this);
}

void ConsoleLauncher::Refresh(const FluxEvent& fluxEvent)
{
    if (fluxEvent.Is<InitConsoleOption>()) {
        // This makes the console, and with it the handle, but does not open the sheet.
        DeveloperConsole::Instance()->SetOptions(ConsoleOptions());
    } else if (fluxEvent.Is<OpenDeveloperConsole>()) {
        DeveloperConsole::Instance()->OpenLog();
    }
}

void ConsoleDumpHelper::SendConsoleData()
{
    // The board has to be logged first, as the dump below is taken from the log's entries at that
    // moment. Without a board the log goes as it is.
    LogBoard();
    DeveloperConsole::Instance()->Hide();
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::SendLog, .Payload = CreateConsoleDump()});
}

} // namespace Pipstone
