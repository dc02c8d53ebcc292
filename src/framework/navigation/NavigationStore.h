#pragma once

#include "framework/flux/BaseScriptableStore.h"
#include "framework/navigation/NavigationEvents.h"
#include "framework/navigation/UITheme.h"

#include <deque>
#include <map>
#include <set>

namespace Pipstone {

class UIPanel;
class UIScreen;

/// Decides which screen is on top, which below it stay visible, which panels are open and when a message box gets its
/// turn. Screens and panels never open one another: they dispatch events, and follow what this store emits.
class NavigationStore final : public BaseScriptableStore<NavigationStore> {
public:
    NavigationStore();

    int StoreID() const override { return -1000; }
    void Initialize() override;
    void OnDispatch(const FluxEvent& action) override;

    /// Chooses the theme without reloading anything.
    void SetTheme(std::string_view themeName);
    /// The default theme for an unknown name.
    const UITheme& GetTheme(std::string_view themeName) const;
    const UITheme& ActiveTheme() const { return *m_ActiveTheme; }
    const UITheme& DefaultTheme() const { return m_Authored.DefaultTheme; }
    const std::vector<UITheme>& Themes() const { return m_Authored.Themes; }

    /// `logScreen` receives the name of each screen that is shown.
    void SetAnalytics(std::function<void(const std::string&)> logScreen) { m_LogScreen = std::move(logScreen); }

    void RegisterScreen(UIScreen& screen);
    void UnRegisterScreen(const UIScreen& screen);
    void RegisterPanel(UIPanel& panel);
    void UnRegisterPanel(const UIPanel& panel);

    /// Makes the screen or panel from its template; it registers itself. Empty when the template holds none.
    Ref<UIScreen> InstantiateScreen(ScreenID screenID);
    Ref<UIPanel> InstantiatePanel(PanelID panelID);

    Ref<UIScreen> ActiveScreen() const { return m_Layout.ActiveScreen; }
    bool IsScreenActive(ScreenID screenID) const;
    bool IsScreenVisible(ScreenID screenID) const;
    bool IsPanelActive(PanelID panelID) const { return m_Layout.ActivePanels.contains(panelID); }
    const std::set<PanelID>& ActivePanels() const { return m_Layout.ActivePanels; }
    /// Bottom first. A screen that is closing is still the top one.
    const std::vector<Ref<UIScreen>>& ScreenStack() const { return m_Layout.ScreenStack; }
    int CurrentStackIndex() const { return std::max(static_cast<int>(m_Layout.ScreenStack.size()) - 1, 0); }
    ScreenID PreviousScreenID() const { return m_Layout.PreviousScreenID; }
    const std::string& MainSceneName() const { return m_Authored.MainSceneName; }
    int LayerStep() const { return std::max(m_Authored.LayerStep, 1); }

private:
    struct Authored {
        std::string MainSceneName;
        int LayerStep = 1;
        std::string BundleName;
        UITheme DefaultTheme;
        std::vector<UITheme> Themes;

        void Describe(JsonArchive& json);
    };

    /// Everything that a change of theme starts afresh.
    struct Layout {
        std::vector<Ref<UIScreen>> ScreenStack;
        Ref<UIScreen> ActiveScreen;
        Ref<UIScreen> DefaultScreen;
        std::map<ScreenID, Ref<UIScreen>> Screens;
        std::map<ScreenID, bool> ScreenVisibility;
        std::map<PanelID, Ref<UIPanel>> Panels;
        std::set<PanelID> ActivePanels;
        std::deque<FluxEvent> MessageBoxQueue;
        /// The request of the box on screen, until it closes.
        FluxEvent ShownMessageBox;
        FluxEvent DelayedRequestAction;
        bool IsClosing = false;
        bool NavigatingHome = false;
        bool MainStartup = false;
        ScreenID PreviousScreenID = ScreenID::Main;
        Seconds LastBackPress{};
    };

    void HandleScreenEvent(const FluxEvent& action);
    void OpenScreen(ScreenID screenID, const std::any& payload);
    void ReplaceActiveScreen(ScreenID screenID, const std::any& payload);
    void CloseActiveScreen();
    void BeginClosing();
    void FinalizeClosingActiveScreen(const FluxEvent& completed);
    void NavigateHome();
    void RefreshVisibility(int topLevel);
    void FocusTopScreen(const std::any& payload);
    void LogScreen(ScreenID screenID) const;

    void HandlePanelEvent(const FluxEvent& action);
    void OpenPanel(PanelID panelID, const std::any& payload);
    void ClosePanel(PanelID panelID);
    void ShowNextMessageBox();
    void CloseLapsedMessageBox();

    Task<> WatchBackKeyAndMessageBoxes();
    void HandleBackKey();
    void OnSceneLoaded(const std::string& scene);
    void SwapTheme(const std::string& themeName);
    Ref<SceneObject> Instantiate(OrderedMap<std::string, std::string> UITheme::* table, const std::string& id,
                                 CanvasLayer layer);

    Authored m_Authored;
    const UITheme* m_ActiveTheme;
    Layout m_Layout;
    std::function<void(const std::string&)> m_LogScreen;
    TaskScope m_Tasks;
};

} // namespace Pipstone
