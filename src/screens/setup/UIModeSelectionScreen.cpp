/*
 * Turns a press on a mode button into a match. StartGame first checks the stake for online play,
 * then runs SetUp, which may offer an interstitial, waits until the screen is open, closes it and
 * goes on to the lobby, the save confirmation or the table. SetOrder separately arranges the
 * buttons through the "order" field of their objects.
 */
#include "screens/setup/UIModeSelectionScreen.h"

#include "ads/game/AdsHandler.h"
#include "base/EnumNames.h"
#include "base/Text.h"
#include "config/Hawk.h"
#include "screens/setup/MatchStart.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/audio/AudioManager.h"
#include "shell/store/GlobalStore.h"

namespace Pipstone {
namespace {

struct ModeButton {
    const char* Key;
    const char* Name;
    DominoMode Mode;
    MatchLength Length = MatchLength::Full;
};

// The keys are what SetOrder matches against, and "fast" is also looked up when the screen opens.
// Two rows share the Draw mode and differ only in length.
constexpr std::array<ModeButton, 4> ModeButtons{{{"fast", "FastDrawButton", DominoMode::Draw, MatchLength::Fast},
                                                 {"draw", "DrawButton", DominoMode::Draw},
                                                 {"block", "BlockButton", DominoMode::Block},
                                                 {"allfives", "FivesButton", DominoMode::AllFives}}};

void OpenRules()
{
    AudioManager::MenuClick();
    Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::Rules});
}

void PlayTheComputer(const GameParams& params)
{
    const std::optional<GameState> saved = GlobalStore::Instance().StateManager().GetState(params.DominoMode);
    // A fast match is never saved, so a stored full match in the same mode is no reason to ask.
    if (!params.FastMode && saved && saved->IsValid()) {
        Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::GameConfirmation, .Payload = params});
    } else {
        StartMatch(params);
    }
}

} // namespace

PIPSTONE_COMPONENT(UIModeSelectionScreen);

void UIModeSelectionScreen::OnCreate()
{
    UIAnimatedScreen::OnCreate();
    m_CloseButton->Clicked.Connect(this, &UIModeSelectionScreen::RequestClose);
    m_RulesButton->Clicked.Connect(this, OpenRules);
    for (const ModeButton& entry : ModeButtons) {
        m_ButtonList.Add(entry.Key, Bind<Button>(entry.Name))->Clicked.Connect(this, [this, entry] {
            StartGame(entry.Mode, entry.Length);
        });
    }
}

void UIModeSelectionScreen::OnBeginOpen(int layer, const std::any& payload)
{
    if (const auto* matchType = std::any_cast<MatchType>(&payload)) {
        m_MatchType = *matchType;
    }
    // The online path in SetUp passes no length on, so the fast button is shown only for matches
    // against the computer.
    m_ButtonList["fast"]->SetActive(m_MatchType == MatchType::LocalSingle);
    UIAnimatedScreen::OnBeginOpen(layer, payload);
}

void UIModeSelectionScreen::RequestClose()
{
    UIAnimatedScreen::RequestClose();
    AudioManager::CloseClick();
}

void UIModeSelectionScreen::SetOrder(const std::vector<std::string>& orderList)
{
    const auto orderOf = [](const Ref<Button>& button) { return button->Object()->Field<int>("order"); };
    for (int index = 0; index < std::ssize(orderList); ++index) {
        // A skipped text still uses up its index: in {"x", "block"}, the block button goes to
        // place 1, not 0.
        const Ref<Button>* moved = m_ButtonList.Find(ToLower(Trim(orderList[index])));
        if (!moved) {
            continue;
        }
        const int from = orderOf(*moved);
        // Keeps the target within the list: with four buttons, a known key at index 5 goes to
        // place 3.
        const int to = std::min(index, static_cast<int>(m_ButtonList.size()) - 1);
        for (const auto& [key, button] : m_ButtonList) {
            // Takes the moved button out, closes the gap, then opens one at the target. With fast
            // 0, draw 1, block 2 and allfives 3, moving block to 0 gives block 0, fast 1, draw 2
            // and allfives 3. This relies on the places being distinct and starting from zero.
            const int closedUp = orderOf(button) - (orderOf(button) > from ? 1 : 0);
            button->Object()->SetField("order", button == *moved ? to : closedUp + (closedUp >= to ? 1 : 0));
        }
    }
}

void UIModeSelectionScreen::StartGame(DominoMode mode, MatchLength length)
{
    if (m_SetUp.IsRunning()) {
        return;
    }
    AudioManager::MenuClick();
    // The callback may run much later, from the OnExit of the no-coins screen, so it is tied to
    // this screen's life.
    const auto setUp = [this, mode, length](Interstitial interstitial) {
        return IfAlive(this, [=, this] { m_SetUp = Run(SetUp(mode, length, interstitial)); });
    };
    if (m_MatchType == MatchType::RemoteRandom) {
        // The second callback passes Never, so a player returning from the no-coins screen meets
        // no interstitial on the way to the lobby.
        RequireStake(setUp(Interstitial::WhenDue), setUp(Interstitial::Never));
    } else {
        setUp(Interstitial::WhenDue)();
    }
}

Task<> UIModeSelectionScreen::SetUp(DominoMode mode, MatchLength length, Interstitial interstitial)
{
    if (interstitial == Interstitial::WhenDue) {
        co_await AdsHandler::OfferInterstitial();
    }
    // Navigation is dropped while a screen opens, which would start a match that never shows.
    co_await WaitUntil([this] { return State() != UIScreenState::Opening; });
    // The screen may have been closed during the ad or the wait; no match is started then.
    if (State() != UIScreenState::Opened) {
        co_return;
    }

    RequestClose();
    if (m_MatchType == MatchType::RemoteRandom) {
        FirebaseAnalytics::LogEvent(fmt::format("MODE_CLICK_{0}", EnumName(mode)));
        Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenID::Lobby, .Payload = Hawk::CreateParams(mode)});
    } else {
        PlayTheComputer(CreateComputerMatch(mode, length));
    }
}

} // namespace Pipstone
