/*
 * Keeps the stack of open screens and the set of open panels, and turns requests into
 * begin-opening and begin-closing events for the registered views. A closing screen stays on the
 * stack until it reports completion; that report pops it and then continues the way home or runs
 * the request that had to wait. Message boxes queue up and show one at a time, watched by a task
 * that runs every frame. All of this state sits in m_Layout, which a change of theme throws away
 * as a whole before the scene loads again.
 */
#include "framework/navigation/NavigationStore.h"

#include "base/Folders.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/Display.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "framework/essentials/AssetBundleManager.h"
#include "framework/navigation/UIPanel.h"
#include "framework/navigation/UIScreen.h"
#include "platform/CrashReporter.h"

namespace Pipstone {
namespace {

constexpr Seconds BackKeyInterval = 1s;

// False for a box without a callback, so such a box is neither dropped from the queue nor closed
// early.
bool HasLapsed(const FluxEvent& request)
{
    const auto* box = request.As<ShowMessageBoxEvent>();
    return box && box->HasLapsed && box->HasLapsed();
}

// Gives null for an id that is not there, and adds no entry for it as the map's index operator
// would.
template <class Id, class View>
Ref<View> Registered(const std::map<Id, Ref<View>>& views, Id id)
{
    const auto found = views.find(id);
    return found == views.end() ? nullptr : found->second;
}

} // namespace

// The quoted names are the keys in the navigation data and must match it.
void NavigationStore::Authored::Describe(JsonArchive& json)
{
    json.Field("_MainSceneName", MainSceneName);
    json.Field("_LayerStep", LayerStep);
    json.Field("_BundleName", BundleName);
    json.Field("_DefaultTheme", DefaultTheme);
    json.Field("_Themes", Themes);
}

// m_ActiveTheme points into m_Authored, so the loaded themes must stay in place as long as the
// store uses them.
NavigationStore::NavigationStore()
    : m_Authored(ReadJsonAsset<Authored>("data/navigation.json")), m_ActiveTheme(&m_Authored.DefaultTheme)
{}

void NavigationStore::Initialize()
{
    BaseScriptableStore::Initialize();
    Scenes::Loaded().Connect(this, &NavigationStore::OnSceneLoaded);
    m_Tasks.Run(WatchBackKeyAndMessageBoxes());
    // The constructor only set the pointer; this call also applies the palette and tells the crash
    // reporter.
    SetTheme(DefaultTheme().Name);
}

void NavigationStore::OnDispatch(const FluxEvent& action)
{
    // An empty event stands for a change without details and is passed on as such. An event with
    // neither mark is ignored.
    if (!action) {
        EmitChanges();
    } else if (action.HasMark<IScreenNavEvent>()) {
        HandleScreenEvent(action);
    } else if (action.HasMark<IPanelNavEvent>()) {
        HandlePanelEvent(action);
    }
}

// Themes and templates

void NavigationStore::SetTheme(std::string_view themeName)
{
    m_ActiveTheme = &GetTheme(themeName);
    Display::SetPalette(m_ActiveTheme->Palette);
    CrashReporter::SetCustomKey("CurrentTheme", m_ActiveTheme->Name);
}

const UITheme& NavigationStore::GetTheme(std::string_view themeName) const
{
    for (const UITheme& theme : Themes()) {
        if (EqualsIgnoreCase(theme.Name, themeName)) {
            return theme;
        }
    }
    // An unknown name gives the default theme, so callers need not check the name first.
    return DefaultTheme();
}

void NavigationStore::SwapTheme(const std::string& themeName)
{
    // An unknown name passes this test and reloads the scene with the default theme.
    if (themeName.empty() || EqualsIgnoreCase(themeName, m_ActiveTheme->Name)) {
        return;
    }
    SetTheme(themeName);
    // The layout is emptied before the load so that MainStartup is false again and OnSceneLoaded
    // creates the first screens anew, now from the new theme's templates.
    m_Layout = {};
    ClearObservers();
    Scenes::Load(Scenes::ActiveScene());
}

void NavigationStore::OnSceneLoaded(const std::string& scene)
{
    // The name is compared first, so another scene does not use up the flag. A second load of the
    // main scene creates nothing unless the layout was reset in between.
    if (scene == MainSceneName() && !std::exchange(m_Layout.MainStartup, true)) {
        InstantiateScreen(ScreenID::Main);
        InstantiateScreen(ScreenID::Shop);
    }
}

// `table` selects the theme's screens or its panels. The active theme's entry wins and the default
// theme fills the gaps, so a theme need only list what it changes. An id in neither, or an asset
// that does not load, throws.
Ref<SceneObject> NavigationStore::Instantiate(OrderedMap<std::string, std::string> UITheme::* table,
                                              const std::string& id, CanvasLayer layer)
{
    const std::string* name = (m_ActiveTheme->*table).Find(id);
    name = name ? name : (DefaultTheme().*table).Find(id);
    const auto asset = name ? AssetBundleManager::Instance()->LoadAsset(m_Authored.BundleName, *name) : std::nullopt;
    if (!asset) {
        throw TemplateError("No theme has a template for " + id);
    }
    const Ref<SceneObject> object = SceneObject::Instantiate(*asset, SceneObject::Layer(layer));
    object->SetName(layer == CanvasLayer::Screens ? "<" + *name + ">" : "|" + *name + "|");
    return object;
}

Ref<UIScreen> NavigationStore::InstantiateScreen(ScreenID screenID)
{
    return Instantiate(&UITheme::PrefabScreens, EnumName(screenID), CanvasLayer::Screens)->GetComponent<UIScreen>();
}

Ref<UIPanel> NavigationStore::InstantiatePanel(PanelID panelID)
{
    return Instantiate(&UITheme::PrefabPanels, EnumName(panelID), CanvasLayer::Panels)->GetComponent<UIPanel>();
}

// Screens

void NavigationStore::RegisterScreen(UIScreen& screen)
{
    // Both checks come before any change, so a refused screen leaves the layout as it was.
    if (Registered(m_Layout.Screens, screen.ID())) {
        throw std::logic_error(
            fmt::format("[UIManager] Attempt to register screen of type \"{0}\", but one has already been registered.",
                        EnumName(screen.ID())));
    }
    if (screen.IsDefault() && m_Layout.DefaultScreen) {
        throw std::logic_error("[UIManager] Attempt to set screen to default, but one has already been assigned.");
    }
    m_Layout.Screens[screen.ID()] = &screen;
    RegisterObserver(&screen);
    // The default screen opens at once. It must be on record and observing by now: otherwise
    // OpenScreen would create a second one, and the opening event would pass this one by.
    if (screen.IsDefault()) {
        m_Layout.DefaultScreen = &screen;
        OpenScreen(screen.ID(), {});
    }
}

void NavigationStore::UnRegisterScreen(const UIScreen& screen)
{
    // After a change of theme a new screen may hold this id, so the entry goes only if it is this
    // very screen.
    if (Registered(m_Layout.Screens, screen.ID()).Get() == &screen) {
        m_Layout.Screens.erase(screen.ID());
    }
    UnregisterObserver(&screen);
}

bool NavigationStore::IsScreenActive(ScreenID screenID) const
{
    return ActiveScreen() && ActiveScreen()->ID() == screenID;
}

bool NavigationStore::IsScreenVisible(ScreenID screenID) const
{
    // Only screens on the stack have an entry; for the rest the answer is no.
    const auto found = m_Layout.ScreenVisibility.find(screenID);
    return found != m_Layout.ScreenVisibility.end() && found->second;
}

void NavigationStore::HandleScreenEvent(const FluxEvent& action)
{
    // While a screen closes or the way home is under way, requests to open a screen wait.
    // Otherwise a navigate request needs the active screen to be fully open and is dropped, not
    // kept, if it is not.
    const bool mustWait = m_Layout.IsClosing || m_Layout.NavigatingHome;
    const bool isSettled = !ActiveScreen() || ActiveScreen()->State() == UIScreenState::Opened;
    if (const auto* navigate = action.As<NavigateEvent>()) {
        if (IsScreenActive(navigate->ScreenID)) {
            return;
        }
        if (mustWait) {
            // There is one slot, so the last request wins: Shop and then Lobby, both asked for
            // during a close, open only Lobby.
            m_Layout.DelayedRequestAction = action;
        } else if (isSettled && navigate->InPlaceOfActive && CurrentStackIndex() > 0) {
            ReplaceActiveScreen(navigate->ScreenID, navigate->Payload);
        } else if (isSettled) {
            // A request to replace the bottom screen also ends here and opens above it, since the
            // stack must keep a screen to return to.
            OpenScreen(navigate->ScreenID, navigate->Payload);
        }
    } else if (const auto* rater = action.As<OpenAppRaterEvent>()) {
        if (mustWait) {
            m_Layout.DelayedRequestAction = action;
        } else {
            // The event itself is the payload, so the screen must read it as an OpenAppRaterEvent.
            OpenScreen(ScreenID::AppRater, *rater);
        }
    } else if (action.Is<NavigateBackEvent>()) {
        if (isSettled && !mustWait) {
            CloseActiveScreen();
        }
    } else if (action.Is<OnClosingScreenCompletedEvent>()) {
        FinalizeClosingActiveScreen(action);
    } else if (action.Is<NavigateMainScreenEvent>()) {
        NavigateHome();
    } else if (const auto* change = action.As<ChangeUIThemeEvent>()) {
        SwapTheme(change->ThemeName);
    } else {
        EmitChanges(action);
    }
}

void NavigationStore::OpenScreen(ScreenID screenID, const std::any& payload)
{
    // Set before the checks, so it names the last screen asked for, even if it did not open.
    // `ActiveScreen` below changes only on success.
    CrashReporter::SetCustomKey("LastScreen", EnumName(screenID));
    // The visibility map covers the stack, so this keeps a screen from being stacked twice.
    if (m_Layout.ScreenVisibility.contains(screenID) || Scenes::IsLoading()) {
        return;
    }
    LogScreen(screenID);
    LogFailures([&] {
        const Ref<UIScreen> existing = Registered(m_Layout.Screens, screenID);
        const Ref<UIScreen> screen = existing ? existing : InstantiateScreen(screenID);
        // A screen that made way for another has left the stack but may still be closing, and
        // cannot open again until it is closed.
        if (!screen || screen->State() != UIScreenState::Closed) {
            return;
        }
        // The stack, the active screen and the visibility are updated before the event, which
        // takes its id and layer from them.
        m_Layout.ScreenStack.push_back(screen);
        m_Layout.ActiveScreen = screen;
        RefreshVisibility(CurrentStackIndex());
        CrashReporter::SetCustomKey("ActiveScreen", screen->Object()->Name());
        FocusTopScreen(payload);
    });
}

// Needs at least two screens on the stack. From Main and Settings, a request for Rules gives Main
// and Rules. OpenScreen refuses a screen that is already stacked, so a request for Main leaves
// Main alone and focuses it again.
void NavigationStore::ReplaceActiveScreen(ScreenID screenID, const std::any& payload)
{
    const Ref<UIScreen> leaving = ActiveScreen();
    m_Layout.PreviousScreenID = leaving->ID();
    m_Layout.ScreenStack.pop_back();
    const Ref<UIScreen> beneath = m_Layout.ActiveScreen = m_Layout.ScreenStack.back();
    // The screens below keep the visibility that they had under the leaving one until the new one is open.
    EmitChanges(BeginClosingScreenEvent{.ScreenID = leaving->ID(), .MakesWay = true});
    OpenScreen(screenID, payload);
    if (ActiveScreen() == beneath) {
        // Nothing opened in its place, so this was a plain step back.
        RefreshVisibility(CurrentStackIndex());
        FocusTopScreen({});
    }
}

void NavigationStore::CloseActiveScreen()
{
    // The bottom screen is never closed. What is logged is the screen about to be uncovered.
    if (CurrentStackIndex() > 0) {
        m_Layout.PreviousScreenID = ActiveScreen()->ID();
        LogScreen(m_Layout.ScreenStack[CurrentStackIndex() - 1]->ID());
        BeginClosing();
    }
}

void NavigationStore::BeginClosing()
{
    // The flag comes before the event because FinalizeClosingActiveScreen ignores a completion
    // while it is unset. Visibility is worked out from one level down, so the screen beneath
    // already shows while the top one closes.
    m_Layout.IsClosing = true;
    RefreshVisibility(CurrentStackIndex() - 1);
    EmitChanges(BeginClosingScreenEvent{.ScreenID = ActiveScreen()->ID()});
}

void NavigationStore::FinalizeClosingActiveScreen(const FluxEvent& completed)
{
    if (!IsScreenActive(completed.As<OnClosingScreenCompletedEvent>()->ScreenID)) {
        // It made way for another, and has left the stack already.
        EmitChanges(completed);
        return;
    }
    // A completion that no BeginClosing asked for must not pop the stack.
    if (!std::exchange(m_Layout.IsClosing, false)) {
        return;
    }
    m_Layout.ScreenStack.pop_back();
    m_Layout.ActiveScreen = m_Layout.ScreenStack.back();
    // A close begins only above the bottom, so a screen is always left here. Reaching the bottom
    // ends the way home.
    m_Layout.NavigatingHome &= CurrentStackIndex() > 0;

    const Ref<UIScreen> uncovered = ActiveScreen();
    EmitChanges(completed);
    // Observers of the completion may have opened another screen or begun another close; the
    // uncovered screen gets the focus only if neither happened.
    if (ActiveScreen() == uncovered && !m_Layout.IsClosing) {
        FocusTopScreen({});
    }
    // Whoever heard of it may have started the next closing already.
    if (m_Layout.IsClosing) {
        return;
    }
    // The way home closes one screen at a time: with Main, Lobby and Game, Game's completion
    // starts Lobby's close, and Lobby's clears the flag and lets the waiting request run. The slot
    // is emptied first, so handling the request can fill it again.
    if (m_Layout.NavigatingHome) {
        BeginClosing();
    } else if (const FluxEvent request = std::exchange(m_Layout.DelayedRequestAction, {})) {
        HandleScreenEvent(request);
    }
}

void NavigationStore::NavigateHome()
{
    if (CurrentStackIndex() == 0 || std::exchange(m_Layout.NavigatingHome, true)) {
        return;
    }
    // Recorded once, so after the trip it still names the screen from which home was asked for,
    // not the last one closed on the way.
    m_Layout.PreviousScreenID = ActiveScreen()->ID();
    // A close already under way needs no second start: its completion finds NavigatingHome set and
    // carries on.
    if (!m_Layout.IsClosing) {
        BeginClosing();
    }
}

// Rebuilds the map from `topLevel` down, so screens above it lose their entries. Popups let the
// next level show; the first screen that is not a popup hides all below it, except those that are
// AlwaysActive. With a popup on level 2 and full screens on 1 and 0, levels 2 and 1 are visible
// and 0 is not.
void NavigationStore::RefreshVisibility(int topLevel)
{
    m_Layout.ScreenVisibility.clear();
    bool showsThrough = true;
    for (int level = topLevel; level >= 0; --level) {
        const UIScreen& screen = *m_Layout.ScreenStack[level];
        m_Layout.ScreenVisibility[screen.ID()] = showsThrough || screen.AlwaysActive();
        showsThrough &= screen.IsPopup();
    }
}

void NavigationStore::FocusTopScreen(const std::any& payload)
{
    // Layers are spaced by the authored step: with a step of 100, the third screen, index 2, gets
    // layer 200.
    EmitChanges(BeginOpeningScreenEvent{
        .ScreenID = ActiveScreen()->ID(), .ScreenLayer = LayerStep() * CurrentStackIndex(), .Payload = payload});
}

void NavigationStore::LogScreen(ScreenID screenID) const
{
    if (m_LogScreen) {
        m_LogScreen(EnumName(screenID));
    }
}

// Panels

void NavigationStore::RegisterPanel(UIPanel& panel)
{
    if (Registered(m_Layout.Panels, panel.ID())) {
        throw std::logic_error(
            fmt::format("[UIManager] Attempt to register panel of type \"{0}\", but one has already been registered.",
                        EnumName(panel.ID())));
    }
    m_Layout.Panels[panel.ID()] = &panel;
    RegisterObserver(&panel);
}

void NavigationStore::UnRegisterPanel(const UIPanel& panel)
{
    // The active mark goes too, or OpenPanel would take a panel that is gone for an open one and
    // refuse it.
    if (Registered(m_Layout.Panels, panel.ID()).Get() == &panel) {
        m_Layout.Panels.erase(panel.ID());
        m_Layout.ActivePanels.erase(panel.ID());
    }
    UnregisterObserver(&panel);
}

void NavigationStore::HandlePanelEvent(const FluxEvent& action)
{
    if (const auto* open = action.As<OpenPanelEvent>()) {
        OpenPanel(open->PanelID, open->Payload);
    } else if (const auto* close = action.As<ClosePanelEvent>()) {
        ClosePanel(close->PanelID);
    } else if (const auto* toggle = action.As<ToggleLoadingPanelEvent>()) {
        toggle->Show ? OpenPanel(PanelID::Loading, {}) : ClosePanel(PanelID::Loading);
    } else if (action.Is<ShowMessageBoxEvent>()) {
        // Each box joins the queue, even when none is showing, so boxes appear in the order of the
        // requests.
        m_Layout.MessageBoxQueue.push_back(action);
        ShowNextMessageBox();
    } else if (action.Is<OnOpeningPanelCompletedEvent, OnClosingPanelCompletedEvent>()) {
        EmitChanges(action);
    }
}

void NavigationStore::OpenPanel(PanelID panelID, const std::any& payload)
{
    // A second request for an open panel is dropped along with its payload.
    if (IsPanelActive(panelID) || Scenes::IsLoading()) {
        return;
    }
    LogFailures([&] {
        if (Registered(m_Layout.Panels, panelID) || InstantiatePanel(panelID)) {
            // Marked before the event, so observers already find the panel active.
            m_Layout.ActivePanels.insert(panelID);
            EmitChanges(BeginOpeningPanelEvent{.PanelID = panelID, .Payload = payload});
        }
    });
}

void NavigationStore::ClosePanel(PanelID panelID)
{
    // The mark goes as soon as closing begins, so a repeated close does nothing. Whether the panel
    // has finished closing is told by its State alone.
    if (m_Layout.ActivePanels.erase(panelID) > 0) {
        EmitChanges(BeginClosingPanelEvent{.PanelID = panelID});
    }
}

void NavigationStore::ShowNextMessageBox()
{
    // A box that is still closing has yet to run its button's action.
    const Ref<UIPanel> box = Registered(m_Layout.Panels, PanelID::Message);
    if (Scenes::IsLoading() || (box && box->State() != UIPanelState::Closed)) {
        return;
    }
    // Waiting boxes are checked as well, so a question that has lost its subject never reaches the
    // screen.
    std::erase_if(m_Layout.MessageBoxQueue, HasLapsed);
    if (m_Layout.MessageBoxQueue.empty()) {
        return;
    }
    const FluxEvent request = m_Layout.MessageBoxQueue.front();
    m_Layout.MessageBoxQueue.pop_front();
    // The panel opens before the request is sent, because it may have to be created and registered
    // before it can hear it.
    OpenPanel(PanelID::Message, {});
    m_Layout.ShownMessageBox = request;
    EmitChanges(request);
}

void NavigationStore::CloseLapsedMessageBox()
{
    // Once a button has asked for the close, the box is no longer marked open, and its choice stands.
    if (IsPanelActive(PanelID::Message) && HasLapsed(m_Layout.ShownMessageBox)) {
        m_Layout.ShownMessageBox = {};
        ClosePanel(PanelID::Message);
    }
}

Task<> NavigationStore::WatchBackKeyAndMessageBoxes()
{
    while (true) {
        co_await NextFrame();
        // The try sits inside the loop, so a failure costs one frame's work and the watch goes on.
        // A lapsed box starts closing before the queue is looked at, and the next one waits until
        // it is closed.
        try {
            HandleBackKey();
            CloseLapsedMessageBox();
            ShowNextMessageBox();
        } catch (const std::exception& error) {
            CrashReporter::SetCustomKey("StackTrace", "NavigationStore::WatchBackKeyAndMessageBoxes");
            CrashReporter::LogException(error);
        }
    }
}

void NavigationStore::HandleBackKey()
{
    // A release counts only on a fully open screen, with no message box or loading panel active,
    // and more than a second after the last one that counted: after one at 5.0 s, 5.8 s is ignored
    // and 6.1 s is taken. Ignored releases do not restart the interval. The stack is left alone
    // here; the screens are only told.
    if (Input::WasBackKeyReleased() && ActiveScreen() && ActiveScreen()->State() == UIScreenState::Opened &&
        Clock::GameTime() - m_Layout.LastBackPress > BackKeyInterval && !IsPanelActive(PanelID::Message) &&
        !IsPanelActive(PanelID::Loading)) {
        m_Layout.LastBackPress = Clock::GameTime();
        EmitChanges(OnBackButtonPressEvent{});
    }
}

} // namespace Pipstone
