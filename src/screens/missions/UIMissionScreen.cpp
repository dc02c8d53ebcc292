/*
 * Shows the day's missions and pays out the completed ones once the screen has finished opening.
 * RefreshItems fills the slots and the state renderer, both on opening and when the missions
 * change. OnOpenFinished then either enables the bonus button or starts TryClaim, which collects
 * the rewards, adds the experience and waits for its flight to end. That task and the bonus claim
 * of the state renderer both hold the screen open, so RequestClose checks the two of them.
 */
#include "base/Future.h"
#include "framework/navigation/UIScreen.h"
#include "profile/Player.h"
#include "profile/missions/MissionManager.h"
#include "screens/missions/EditMissionPanel.h"
#include "screens/missions/MissionRenderers.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"
#include "shell/store/GlobalStore.h"

namespace Pipstone {
namespace {

/// The screen cannot be left during a claim, so it does not wait for the experience panel for ever.
constexpr Seconds LongestFlight = 10s;

/// The day's missions. Opening it claims those that are complete. A payload of `true` keeps it from opening the
/// level-up screen.
class UIMissionScreen final : public UIAnimatedScreen {
public:
    UIMissionScreen()
    {
        for (int slot = 0; slot < MissionManager::MissionsPerDay; ++slot) {
            // The slot number is part of the object's name, so the scene needs "Mission0",
            // "Mission1" and so on, one for each slot.
            m_MissionItems.push_back(Bind<MissionItemRenderer>("Mission" + std::to_string(slot)));
        }
    }

    ScreenID ID() const override { return ScreenID::Missions; }

    void RequestClose() override
    {
        AudioManager::CloseClick();
        // A request made during a claim is dropped, not remembered: the click sounds, but the
        // player has to ask again afterwards.
        if (!m_Claim.IsRunning() && !m_MissionStateRenderer->IsClaming()) {
            UIAnimatedScreen::RequestClose();
        }
    }

    void Refresh(const FluxEvent& fluxEvent) override
    {
        UIAnimatedScreen::Refresh(fluxEvent);
        if (fluxEvent.Is<MissionsRefreshEvent>()) {
            RefreshItems();
        }
    }

private:
    void OnCreate() override
    {
        m_EditMissionPanel->Close();
        m_CloseButton->Clicked.Connect(this, &UIMissionScreen::RequestClose);
        GlobalStore::Instance().RegisterObserver(this);
        UIAnimatedScreen::OnCreate();
    }

    void OnBeginOpen(int layer, const std::any& payload) override
    {
        UIAnimatedScreen::OnBeginOpen(layer, payload);
        RefreshItems();
        // The pointer form of any_cast gives null, where the other form would throw, when the
        // payload is empty or holds another type.
        if (const auto* skipLevelScreen = std::any_cast<bool>(&payload)) {
            m_SkipLevelScreen = *skipLevelScreen;
        }
    }

    void OnOpenFinished() override
    {
        // With nothing to claim the button is enabled at once. Otherwise TryClaim keeps it off and
        // enables it when it ends.
        if (!MissionManager::HasCompletedMissions()) {
            m_MissionStateRenderer->ToggleClaimButton(true);
        } else if (!m_Claim.IsRunning()) {
            m_Claim = Run(TryClaim());
        }
    }

    void RefreshItems()
    {
        const std::vector<const BaseMissionInfo*> missions = MissionManager::ActiveMissions();
        for (std::size_t slot = 0; slot < m_MissionItems.size(); ++slot) {
            // With two active missions, slots 0 and 1 are shown and filled, and a slot 2 is
            // hidden.
            m_MissionItems[slot]->Object()->SetActive(slot < missions.size());
            if (slot < missions.size()) {
                m_MissionItems[slot]->Initialize(*missions[slot]);
            }
        }
        MissionManager::OnMissionsViewed();
        m_MissionStateRenderer->Initialize(static_cast<int>(std::ranges::count_if(missions, &BaseMissionInfo::IsDone)));
    }

    Task<> TryClaim()
    {
        m_MissionStateRenderer->ToggleClaimButton(false);
        AudioManager::PlayClip(AudioType::MissionCompleted);
        Dispatcher::QueueEvent(OpenPanelEvent{.PanelID = PanelID::Level});
        co_await Delay(1s);

        const Future<> flown;
        OnExpGained gain = ClaimCompleteMissions();
        // The callback holds its own copy of the future, so it can still resolve it after the wait
        // below has run out and this task has ended.
        gain.OnComplete = [flown] { flown.Resolve(); };
        // Xp has to be read before the event is moved into the queue. Adding it here also means
        // that the level does not depend on the flight: a timeout loses no experience.
        const bool gainedLevel = Player::AddExperience(gain.Xp);
        Dispatcher::QueueEvent(std::move(gain));
        co_await WaitUntil([&] { return flown.IsReady(); }, LongestFlight);
        co_await RealDelay(1s);

        if (gainedLevel && !m_SkipLevelScreen) {
            Dispatcher::QueueEvent(NavigateEvent{.ScreenID = ScreenID::LevelUp});
        }
        m_MissionStateRenderer->ToggleClaimButton(true);
        Dispatcher::QueueEvent(ClosePanelEvent{.PanelID = PanelID::Level});
    }

    /// Gives what is owed for them, and where it flies from.
    OnExpGained ClaimCompleteMissions()
    {
        OnExpGained gain;
        for (const Ref<MissionItemRenderer>& item : m_MissionItems) {
            const BaseMissionInfo* mission = item->MissionInfo();
            // The manager decides whether a mission pays. Only a successful claim marks the item
            // and adds its reward and its icon, so rewards of 50 and 100 give 150 from two
            // sources.
            if (mission && MissionManager::ClaimMissionReward(mission->ID())) {
                item->OnClaim();
                gain.Xp += mission->ExpReward();
                gain.Sources.push_back(item->CoinImgRT());
            }
        }
        return gain;
    }

    Ref<Button> m_CloseButton = Bind<Button>("CloseButton");
    Ref<MissionStateRenderer> m_MissionStateRenderer = Bind<MissionStateRenderer>("MissionState");
    Ref<EditMissionPanel> m_EditMissionPanel = Bind<EditMissionPanel>("EditMissionPanel");
    // The index is the slot, which also picks the mission from the active ones.
    std::vector<Ref<MissionItemRenderer>> m_MissionItems;
    bool m_SkipLevelScreen = false;
    TaskHandle m_Claim;
};

} // namespace

PIPSTONE_COMPONENT(UIMissionScreen);

} // namespace Pipstone
