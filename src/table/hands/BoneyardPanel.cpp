/*
 * Runs both players' draws from the boneyard, from request to landing. At a turn's start a stuck
 * local player gets the overlay; a request from the hand then names the place to fill, and a tap
 * or a timed pick answers it through OnBoneSelected. The opponent's request goes straight to
 * BeginAdvDraw. Both paths end in Fly, which empties the boneyard's slot and queues GameEndDraw
 * after landing. m_IsAnimating is set during a draw and cleared by that event, and new requests
 * and picks are ignored until then.
 */
#include "base/Random.h"
#include "config/Hawk.h"
#include "framework/navigation/NavigationEvents.h"
#include "framework/widgets/MultiLabel.h"
#include "platform/CrashReporter.h"
#include "screens/panels/TutorialRequest.h"
#include "shell/events/GlobalEvents.h"
#include "table/Factory.h"
#include "table/TableObserver.h"
#include "table/hands/BoneFlight.h"
#include "table/hands/DrawLuck.h"

#include <algorithm>

namespace Pipstone {
namespace {

/// A draw request that lets the drawer choose.
constexpr int AnyBone = -1;

} // namespace

/// The face-down bones that the local player picks from when nothing fits, and the flights of both players' draws.
/// The match store moves a bone only when its flight is reported over.
class BoneyardPanel final : public TableObserver {
private:
    using Slot = Ref<UIBoneContainer>;

    static constexpr Seconds FadeDuration = 250ms;

    void OnDestroy() override { Clear(); }

    void OnInterrupted() override
    {
        m_TargetContainer = nullptr;
        m_IsAnimating = false;
        HideBoneyard();
    }

    void OnEvent(const FluxEvent& event) override
    {
        const auto* overtime = event.As<GameTurnOvertime>();
        if (event.Is<GameInitEvent>()) {
            Clear();
            ShowIfStuck();
        } else if (event.Is<GameOnStartTurn>()) {
            ShowIfStuck();
        } else if (const auto* draw = event.As<GameDrawFromBoneyard>(); draw && !m_IsAnimating) {
            BeginMainPlayerDraw(*draw);
        } else if (const auto* advDraw = event.As<GameAdvDrawFromBoneyard>(); advDraw && !m_IsAnimating) {
            Run(BeginAdvDraw(*advDraw));
        } else if (event.Is<GameEndDraw>()) {
            m_IsAnimating = false;
        } else if (event.Is<GameShowRoundResults>() || (overtime && overtime->Tier2)) {
            HideBoneyard();
        } else if (event.Is<OnBoneThemeChanged>()) {
            for (const Slot& slot : m_ContainerList) {
                if (slot->UIBone()) {
                    slot->UIBone()->OnThemeChanged();
                }
            }
        }
        // Runs whichever branch took the event, so the count is refreshed without a handler of its
        // own.
        m_InfoContainer->SetActive(Hawk::ShowBoneyard() && m_Store->DominoMode() != DominoMode::Block);
        m_CountLabel->SetText(std::to_string(Board().Boneyard().size()));
    }

    /// Also starts a new round's luck.
    void Clear()
    {
        for (const Slot& slot : std::exchange(m_ContainerList, {})) {
            Factory::Recycle(slot);
        }
        m_Built = false;
        m_DrawLuck = {};
    }

    /// The face-down bones are made when they are first needed, so that the table opens sooner.
    void BuildOnce()
    {
        if (std::exchange(m_Built, true)) {
            return;
        }
        for (const Bone bone : Board().Boneyard()) {
            const Slot slot = UIBoneContainer::Make(m_Container, "BoneyardBone",
                                                    {.OnSelection = IfAlive(this, &BoneyardPanel::OnBoneSelected)});
            slot->Fill(bone, BoneFace::Down);
            slot->ToggleEnabled(true);
            m_ContainerList.push_back(slot);
        }
    }

    std::vector<Slot> FilledSlots()
    {
        BuildOnce();
        std::vector<Slot> slots = m_ContainerList;
        std::erase_if(slots, [](const Slot& slot) { return !slot->UIBone(); });
        return slots;
    }

    Slot SlotOf(int boneID)
    {
        const std::vector<Slot> slots = FilledSlots();
        const auto slot =
            std::ranges::find(slots, boneID, [](const Slot& other) { return other->UIBone()->Bone().ID(); });
        return slot == slots.end() ? nullptr : *slot;
    }

    bool Fits(Bone bone) const { return Board().HasValidMoves({&bone, 1}); }

    // The overlay

    void ShowIfStuck()
    {
        if (IsLocalTurn() && Board().ValidMoves().empty() && !Board().Boneyard().empty()) {
            m_Opening = Run(Show());
        }
    }

    // Half a second passes before the overlay appears and another before it takes taps, so picking
    // starts about one second in. HideBoneyard can cancel it at either wait.
    Task<> Show()
    {
        BuildOnce();
        co_await Delay(500ms);
        Dispatcher::QueueEvent(OnBoneyardOpened{});
        // No wait lies between this and the event above, so a cancelled opening never leaves an
        // opened event without its closing one.
        m_ShouldShow = true;
        m_Root->SetInteractable(false);
        Fade(1);
        co_await Delay(500ms);
        m_Root->SetInteractable(true);
        if (m_Store->IsTutorial()) {
            OnShowWhenTutorial();
        }
    }

    /// Points at a bone to pick, never the first.
    void OnShowWhenTutorial()
    {
        if (const std::vector<Slot> slots = FilledSlots(); !slots.empty()) {
            const int count = static_cast<int>(slots.size());
            // With seven filled slots the lower bound is 1; with one slot it drops to 0, because
            // that slot is the only choice.
            const TutorialRequest request{.IsPointer = true,
                                          .Target = slots[Random::Range(std::min(1, count - 1), count)]->Object(),
                                          .TimeAlive = Hawk::TutorialConfig().MsgAutoCloseSec};
            Dispatcher::QueueEvent(OpenPanelEvent{.PanelID = PanelID::Tutorial, .Payload = request});
        }
    }

    void HideBoneyard()
    {
        // An opening still in its delay would otherwise bring the overlay back after this call.
        m_Opening.Cancel();
        m_Root->SetInteractable(false);
        Fade(0);
        // Several paths call this, so the flag lets only the first call after an opening send the
        // event.
        if (std::exchange(m_ShouldShow, false)) {
            Dispatcher::QueueEvent(OnBoneyardClosed{});
        }
    }

    void Fade(float opacity)
    {
        m_Fading.Cancel();
        m_Fading = Run(Tween::Fade(m_Root, opacity, FadeDuration));
    }

    // The local player's draws

    void BeginMainPlayerDraw(const GameDrawFromBoneyard& request)
    {
        m_TargetContainer = request.Container;
        // A request with an identifier is picked for the player after a second; AnyBone is below 0
        // and waits for a tap. The timed pick passes the same checks as a tap, so it does nothing
        // unless the overlay is up.
        if (request.BoneID >= 0 && !m_AutomaticPick.IsRunning()) {
            m_AutomaticPick = RunAfter(1s, [this, id = request.BoneID] {
                if (const Slot slot = SlotOf(id)) {
                    OnBoneSelected(slot);
                } else {
                    CrashReporter::LogException("[BoneyardPanel] BeginAnimation Failed! Container is null.");
                }
            });
        }
    }

    void OnBoneSelected(Slot slot)
    {
        // One pick answers one request of the hand.
        if (!slot || !slot->UIBone() || m_IsAnimating || !m_ShouldShow || !m_TargetContainer) {
            return;
        }
        m_AutomaticPick.Cancel();
        // Any exchange happens while the pictures are still face down, so the tapped slot itself
        // turns up the new bone.
        if (m_Store->IsTutorial()) {
            ExchangeForScriptedBone(slot);
        } else if (CanFixDraw()) {
            FixDraw(slot);
        }
        Run(BeginDrawAnimation(slot));
    }

    void ExchangeForScriptedBone(const Slot& picked)
    {
        if (const std::optional<TutorialAction> action = m_Store->TutorialInfo()->GetCurrentAction()) {
            const Slot scripted = SlotOf(action->ActionBone.ID());
            if (!scripted) {
                throw std::logic_error("Missing Bone in boneyard " + action->ActionBone.Definition().Code());
            }
            Exchange(picked, scripted);
        }
    }

    bool CanFixDraw() const
    {
        // A remote opponent rules it out. Otherwise each round of an intro match qualifies, and in
        // other matches rounds 3, 6 and 9 do while 4 and 5 do not.
        return m_Store->AdvType() != EAdvType::Remote &&
               (m_Store->IsIntroMatch() || m_Store->RoundScore().Round % 3 == 0);
    }

    /// Exchanges the pick for the first bone of the boneyard that fits, when luck says so. There may be none.
    void FixDraw(const Slot& picked)
    {
        if (!m_DrawLuck.ExchangesPick(Fits(picked->UIBone()->Bone()))) {
            return;
        }
        // The search follows boneyard order. If the pick is itself the first that fits, it is
        // exchanged with its own slot and nothing changes.
        const std::vector<Bone>& bones = Board().Boneyard();
        if (const auto playable = std::ranges::find_if(bones, [this](Bone bone) { return Fits(bone); });
            playable != bones.end()) {
            Exchange(picked, SlotOf(playable->ID()));
        }
    }

    static void Exchange(const Slot& one, const Slot& other)
    {
        // Only the pictures trade slots. The first is kept aside, because SetBone overwrites the
        // slot's reference.
        const Ref<UIBone> image = one->UIBone();
        one->SetBone(other->UIBone());
        other->SetBone(image);
    }

    Task<> BeginDrawAnimation(Slot slot)
    {
        // Copied now, because Fly empties the slot and the bone is needed after landing.
        const Bone bone = slot->UIBone()->Bone();
        slot->UIBone()->SetFace(BoneFace::Up);
        // Taking the target out of the field uses up the request: OnBoneSelected ignores taps
        // until the hand asks again.
        co_await Fly(slot, slot->Object(), std::exchange(m_TargetContainer, nullptr), 250ms);
        // A bone that does not fit leaves the overlay open for another pick, unless none remain.
        if (Fits(bone) || FilledSlots().empty()) {
            HideBoneyard();
        }
    }

    // The opponent's draws, which are never fixed

    Task<> BeginAdvDraw(GameAdvDrawFromBoneyard request)
    {
        // The time is used twice, for the wait and the flight: 200 ms in all against the Ai type
        // and 500 ms otherwise.
        const Seconds advAnimationTime = m_Store->AdvType() == EAdvType::Ai ? 100ms : 250ms;
        CrashReporter::SetCustomKey("begin_adv_draw_step", "start");
        CrashReporter::SetCustomKey("begin_draw_bone_id", std::to_string(request.BoneID));
        CrashReporter::SetCustomKey("container_list_count", std::to_string(m_ContainerList.size()));
        CrashReporter::SetCustomKey("begin_adv_draw_step", "setting_target");
        CrashReporter::SetCustomKey("target_container_null", request.Container ? "false" : "true");
        if (request.BoneID == AnyBone) {
            co_return;
        }
        // Fly sets the flag as well, but only after this wait, and another request could start in
        // between.
        m_IsAnimating = true;
        co_await Delay(advAnimationTime);

        CrashReporter::SetCustomKey("begin_adv_draw_step", "getting_container");
        const Slot slot = SlotOf(request.BoneID);
        CrashReporter::SetCustomKey("container_exists", slot ? "true" : "false");
        CrashReporter::SetCustomKey("container_null", slot ? "false" : "true");
        if (slot) {
            co_await Fly(slot, m_Anchor, request.Container, advAnimationTime);
        } else {
            // No flight means no GameEndDraw, so the flag is cleared here or later draws would be
            // ignored.
            m_IsAnimating = false;
            CrashReporter::SetCustomKey("error_location", "begin_adv_draw");
            CrashReporter::LogException(fmt::format("Container not found for bone ID: {0}", request.BoneID));
        }
    }

    Task<> Fly(Slot slot, Ref<SceneObject> from, Ref<SceneObject> to, Seconds duration)
    {
        const Ref<UIBone> image = slot->UIBone();
        const GameEndDraw drawn{.PlayerType = Board().CurrentPlayer().PlayerType(), .Bone = image->Bone()};
        m_IsAnimating = true;
        Dispatcher::Dispatch(GameBeginDraw{.Bone = drawn.Bone});
        image->UnStretch(m_AnimationPanel, *from);
        // The slot gives up the picture, which FlyAndRecycle returns to the pool; if it kept it,
        // recycling the slot would return it a second time.
        slot->SetBone(nullptr);
        co_await FlyAndRecycle(image, to, duration);
        Dispatcher::QueueEvent(drawn);
    }

    Ref<SceneObject> m_Root = Bind("Boneyard");
    Ref<SceneObject> m_Container = Bind("BoneyardSlots");
    Ref<SceneObject> m_AnimationPanel = Bind("AnimationPlane");
    Ref<SceneObject> m_InfoContainer = Bind("BoneyardInfo");
    Ref<SceneObject> m_Anchor = Bind("BoneyardAnchor");
    Ref<MultiLabel> m_CountLabel = Bind<MultiLabel>("BoneyardInfo");

    std::vector<Slot> m_ContainerList;
    // Separate from an empty list, because an empty boneyard also counts as built.
    bool m_Built = false;
    /// The hand's slot that waits for the next pick.
    Ref<SceneObject> m_TargetContainer;
    TaskHandle m_Opening;
    TaskHandle m_Fading;
    TaskHandle m_AutomaticPick;
    /// From the pick until the store has taken the draw.
    bool m_IsAnimating = false;
    // Set from OnBoneyardOpened to OnBoneyardClosed; picks are refused outside that span.
    bool m_ShouldShow = false;
    DrawLuck m_DrawLuck;
};

PIPSTONE_COMPONENT(BoneyardPanel);

} // namespace Pipstone
