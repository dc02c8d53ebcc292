#pragma once

#include "config/inspector/DeveloperWidgets.h"
#include "engine/widgets/ListView.h"
#include "framework/flux/Observer.h"
#include "framework/widgets/Toggles.h"
#include "shell/devtools/ConsoleLog.h"
#include "shell/devtools/ConsoleOptions.h"

namespace Pipstone {

/// The log and the testers' options, on a sheet that leaves the top of the game in view. Once it exists, a handle at
/// the edge of the screen opens it from anywhere.
class DeveloperConsole final : public Component {
public:
    /// Made on first use.
    static Ref<DeveloperConsole> Instance();

    void SetOptions(const std::vector<ConsoleOption>& options);
    void OpenLog();
    void Hide() { m_Sheet->SetActive(false); }

private:
    enum class Page { Log, Options };

    void OnCreate() override;
    void Update() override;
    void ShowPage();
    void ListEntries();

    Ref<MultiTapButton> m_Handle = Bind<MultiTapButton>("ConsoleHandle");
    Ref<SceneObject> m_Sheet = Bind("Console");
    ToggleGroup m_Tabs{Bind<Toggle>("LogTab"), Bind<Toggle>("OptionsTab")};
    Ref<ListView> m_Entries = Bind<ListView>("LogEntries");
    Ref<ListView> m_Options = Bind<ListView>("Options");
    Ref<TextViewer> m_EntryView = Bind<TextViewer>("EntryView");
    Ref<Button> m_SendButton = Bind<Button>("SendLogButton");
    Ref<Button> m_CloseButton = Bind<Button>("SheetCloseButton");
    std::int64_t m_ListedRevision = -1;
};

/// Fills and opens the console when the application store passes on a request for that.
class ConsoleLauncher final : public BaseMonoObserver {
public:
    void Refresh(const FluxEvent& fluxEvent) override;

private:
    void OnCreate() override;
};

struct ConsoleDump {
    std::vector<ConsoleDumpItem> ConsoleItems;

    void Describe(JsonArchive& json) { json.Field("ConsoleItems", ConsoleItems); }
};

/// Hands the console's log to the screen that sends it to us.
class ConsoleDumpHelper {
public:
    static void SendConsoleData();
    static std::string CreateConsoleDump() { return ToJson(ConsoleDump{ConsoleLog::Entries()}); }
};

} // namespace Pipstone
