/*
 * Events drive the hand: OnEvent sorts them, and those that may let the local player act end in
 * UpdateState, which draws, passes, plays for an idle player or shows a lesson. Taps, drops and
 * autoplay put a slot into m_SelectedContainer and meet in OnFinishBoneSelection, which checks the
 * choice and dispatches GameOnBeginMove. The selection has to last until GameReportBonePosition,
 * because OnFinishMove learns from it which bone leaves the hand. IsActive is the gate that keeps
 * taps, drags and draws from overlapping.
 */
#include "table/hands/MainPlayerPanel.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Random.h"
#include "config/Hawk.h"
#include "framework/navigation/NavigationEvents.h"
#include "platform/CrashReporter.h"
#include "screens/panels/TutorialRequest.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"
#include "table/Factory.h"
#include "table/hands/BoneFlight.h"

#include <algorithm>

namespace Pipstone {
namespace {

using enum BoardPlayerType;

/// Asks the boneyard to let the player choose.
constexpr int AnyBone = -1;

std::string ListText(const std::vector<BoneEnding>& endings)
{
    std::string text;
    for (const BoneEnding& ending : endings) {
        text += ending.ToString() + "|";
    }
    return text;
}

/// Tools and tests find a bone of the hand by this name.
std::string SlotName(Bone bone)
{
    return "Hand" + bone.Definition().Code();
}

} // namespace

PIPSTONE_COMPONENT(MainPlayerPanel);

void MainPlayerPanel::OnCreate()
{
    TableObserver::OnCreate();
    // Both zones report to the same OnDrop, which tells them apart by the location given here.
    m_GeneralDropHandler->Initialize(DropLocationType::General, IfAlive(this, &MainPlayerPanel::OnDrop));
    m_BoardDropHandler->Initialize(DropLocationType::Board, IfAlive(this, &MainPlayerPanel::OnDrop));
}

void MainPlayerPanel::OnEvent(const FluxEvent& event)
{
    if (event.Is<GameInitEvent>()) {
        BuildHand();
    } else if (event.Is<GameOnStartTurn>()) {
        // Overtime holds for one turn only; left set, the flag would play this turn for the player
        // as well.
        m_AutoPlay = false;
        ClearCrashlyticsKeys();
        UpdateState();
    } else if (event.Is<GameAdvInformReady>() && !m_AutoPlay) {
        // UpdateState returns early while AdversaryReady is false, so a turn that began too soon
        // gets another try here.
        UpdateState();
    } else if (const auto* selected = event.As<GameHighlightSelectedEvent>(); selected && IsActive()) {
        OnFinishBoneSelection(selected->BoneEnding);
    } else if (event.Is<GameReportBonePosition>() && IsLocalTurn()) {
        OnFinishMove();
    } else if (event.Is<GameBeginDraw>()) {
        // Keeps IsActive false until the drawn bone arrives, so that no bone is tapped or dragged
        // in the meantime.
        m_IsDrawing = IsLocalTurn();
    } else if (const auto* drawn = event.As<GameEndDraw>(); drawn && IsLocalTurn()) {
        OnBoneyardDraw(drawn->Bone);
    } else if (const auto* overtime = event.As<GameTurnOvertime>(); overtime && !overtime->Tier2 && IsLocalTurn()) {
        m_AutoPlay = true;
        // The drag has to end first: IsActive is false while m_IsDragging is set, and UpdateState
        // would return without playing.
        AbortDrag();
        UpdateState();
    } else if (const auto* highlights = event.As<GameHighlightBonesResultEvent>()) {
        m_HighlightList = highlights->HighlightList;
    } else if (event.Is<OnBoneThemeChanged>()) {
        for (const Slot& slot : m_ContainerList) {
            if (slot->UIBone()) {
                slot->UIBone()->OnThemeChanged();
            }
        }
    } else if (const auto* pause = event.As<GamePausedEvent>()) {
        m_IsPaused = pause->IsPaused;
        // On a pause this does nothing. On resuming it takes up the draw, pass or autoplay that
        // was held back.
        UpdateState();
    }
    RefreshBonesLabel();
}

void MainPlayerPanel::OnInterrupted()
{
    AbortDrag();
    // If the end of the draw never arrives, a flag left set would keep the hand inactive.
    m_IsDrawing = false;
}

// The hand

void MainPlayerPanel::BuildHand()
{
    // FillHand ends in UpdateState, so both flags must be cleared before it: an old pause would
    // hold up the new game, and an old autoplay would play its first turn.
    m_AutoPlay = false;
    m_IsPaused = false;
    FillHand();
}

/// Draws the hand again from the board when its picture has gone wrong. The turn carries on as it was, so a player
/// who is being played for stays so.
void MainPlayerPanel::InvalidateBones()
{
    // A single empty slot, or one whose bone the player no longer has, is enough to have the whole
    // hand rebuilt.
    const auto isHeld = [this](const Slot& slot) {
        return slot && slot->UIBone() && m_Store->Player1().Holds(slot->UIBone()->Bone());
    };
    if (std::ranges::all_of(m_ContainerList, isHeld)) {
        Log::Info("Invalidation is clear.");
        return;
    }
    // Sent without endings, so that no highlights stay up for a selection that FillHand is about
    // to drop.
    Dispatcher::Dispatch(GameHighlightBonesEvent{});
    FillHand();
}

void MainPlayerPanel::FillHand()
{
    ClearHand();
    for (const Bone bone : m_Store->Player1().BoneList()) {
        const Slot slot = AddSlot(TapAndDragCallbacks());
        slot->Fill(bone, BoneFace::Up);
        slot->Object()->SetName(SlotName(bone));
    }
    UpdateState();
}

void MainPlayerPanel::ClearHand()
{
    // The selection shares a slot with the list, so it must not outlive the recycling below.
    m_SelectedContainer = nullptr;
    // The list is emptied before the first slot is recycled, so nothing that runs meanwhile finds
    // a recycled slot in it.
    for (const Slot& slot : std::exchange(m_ContainerList, {})) {
        Factory::Recycle(slot);
    }
}

MainPlayerPanel::Slot MainPlayerPanel::AddSlot(UIBoneContainer::Callbacks callbacks)
{
    return m_ContainerList.emplace_back(UIBoneContainer::Make(m_Root, "EmptySlot", std::move(callbacks)));
}

UIBoneContainer::Callbacks MainPlayerPanel::TapAndDragCallbacks()
{
    return {.OnSelection = IfAlive(this, &MainPlayerPanel::OnBoneSelected),
            .OnBeginDrag = IfAlive(this, &MainPlayerPanel::OnBeginDrag),
            .OnDrag = IfAlive(this, &MainPlayerPanel::OnDrag),
            .OnDropFailed = IfAlive(this, &MainPlayerPanel::OnDropFailed)};
}

MainPlayerPanel::Slot MainPlayerPanel::EmptySlot() const
{
    // Looking at the last slot is enough: new slots go to the end, and a draw adds none while an
    // empty one waits. Null means that no slot is waiting.
    return !m_ContainerList.empty() && !m_ContainerList.back()->UIBone() ? m_ContainerList.back() : nullptr;
}

void MainPlayerPanel::OnBoneyardDraw(Bone bone)
{
    // Cleared before UpdateState, which would otherwise find the hand inactive and return.
    m_IsDrawing = false;
    const Slot slot = EmptySlot() ? EmptySlot() : AddSlot(TapAndDragCallbacks());
    slot->Fill(bone, BoneFace::Up);
    slot->Object()->SetName(SlotName(bone));
    AudioManager::PlayClip(AudioType::BoneDrawn);
    // If the new bone does not fit either, this asks for the next draw, so drawing goes on until a
    // bone fits or the boneyard is empty, and then the turn is passed.
    UpdateState();
}

void MainPlayerPanel::RefreshBonesLabel()
{
    m_BonesLabel->SetActive(Hawk::ShowBoneCount());
    m_BonesLabel->SetLocalizedText(LocalizationKeyEnum::BONE_STATS, Board().Boneyard().size(),
                                   fmt::format("{0} | P1: {1} | P2: {2}", Board().Line().Count(),
                                               m_Store->Player1().BoneList().size(),
                                               m_Store->Player2().BoneList().size()));
}

// The turn

bool MainPlayerPanel::IsActive() const
{
    // A pause is not part of this test; UpdateState checks m_IsPaused for itself.
    return m_Store->AwaitsAction(Player1) && m_Store->AdversaryReady() && !m_IsDragging && !m_IsDrawing;
}

// Runs several times in one turn, so a repeat must not ask twice: outside autoplay, RequestDraw
// does nothing while an empty slot waits, and a pass that is already running is kept.
void MainPlayerPanel::UpdateState()
{
    if (!IsActive() || m_IsPaused) {
        return;
    }
    try {
        const std::vector<Slot> playable = HasMatchingBones();
        if (playable.empty() && !Board().Boneyard().empty()) {
            RequestDraw();
        } else if (playable.empty()) {
            // Starting a second task while the first still waits would dispatch GameSkipMove
            // twice.
            m_Passing = m_Passing.IsRunning() ? m_Passing : Run(PassAfterPause());
        } else if (m_AutoPlay) {
            AutoPlayBone();
        } else if (m_Store->IsTutorial()) {
            ShowTutorial(playable.front());
        }
    } catch (const std::exception& error) {
        // Errors such as the logic_error of AutoPlayBone, or the out_of_range of its at() calls,
        // are logged here and go no further.
        m_Store->LogState();
        CrashReporter::Log(fmt::format("Update Failed! Store: {0} Board: {1} CurrentPlayer: {2} _ContainerList: {3} ",
                                       BoolText(static_cast<bool>(m_Store)), BoolText(m_Store->HasBoard()),
                                       BoolText(!Board().IsTurnOf(BoardPlayerType::None)),
                                       BoolText(!m_ContainerList.empty())));
        CrashReporter::Log("Hand: " + m_Store->Player1().LogBones());
        CrashReporter::LogException(error);
    }
}

// More than a query: it also updates the slots themselves, which is why OnDropFailed calls it and
// ignores the result.
std::vector<MainPlayerPanel::Slot> MainPlayerPanel::HasMatchingBones()
{
    // Needs a hand with at least one slot and a bone in every slot. Of equal totals, the first in
    // hand order wins.
    if (m_Store->IsTutorial() && Board().BoneEndings().empty()) {
        // The tutorial opens with the heaviest bone.
        const Slot heaviest = *std::ranges::max_element(
            m_ContainerList, {}, [](const Slot& slot) { return slot->UIBone()->Bone().TotalValue(); });
        heaviest->ToggleEnabled(true);
        return {heaviest};
    }
    std::vector<Slot> playable;
    for (const Slot& slot : m_ContainerList) {
        if (!slot) {
            CrashReporter::Log("Has a null container");
        } else if (slot->ParseDominoEnds(IsActive(), Board().BoneEndings())) {
            playable.push_back(slot);
        }
    }
    return playable;
}

// For a player who is present, the empty slot is also the sign that a draw has already been asked
// for. It is added here and stays empty until OnBoneyardDraw fills it.
void MainPlayerPanel::RequestDraw()
{
    if (m_AutoPlay) {
        AutoDrawBone();
    } else if (!EmptySlot()) {
        Dispatcher::QueueEvent(
            GameDrawFromBoneyard{.Container = AddSlot(TapAndDragCallbacks())->Object(), .BoneID = AnyBone});
    }
}

/// Draws for an idle player. A slot made here answers taps only, until the hand is built again.
void MainPlayerPanel::AutoDrawBone()
{
    const Slot slot =
        EmptySlot() ? EmptySlot() : AddSlot({.OnSelection = IfAlive(this, &MainPlayerPanel::OnBoneSelected)});
    // Names a definite bone, because AnyBone would wait for a choice that an idle player does not
    // make. The boneyard must hold a bone to pick from, which UpdateState has checked.
    Dispatcher::QueueEvent(
        GameDrawFromBoneyard{.Container = slot->Object(), .BoneID = Random::Pick(Board().Boneyard()).ID()});
}

/// Passes for the local player, after a pause long enough to see that nothing fits.
Task<> MainPlayerPanel::PassAfterPause()
{
    co_await Delay(1s);
    Dispatcher::Dispatch(GameSkipMove{});
}

void MainPlayerPanel::AutoPlayBone()
{
    CrashReporter::SetCustomKey("AutoPlay", "true");
    CrashReporter::Log(fmt::format("[AutoPlay] Ends: {0} Count: {1} CList: {2} Count: {3}", "True",
                                   Board().BoneEndings().size(), "True", m_ContainerList.size()));
    const bool opensRound = Board().BoneEndings().empty();
    // The opening bone is picked at random; later the first valid move is taken. With no valid
    // move at(0) throws, and UpdateState logs it.
    const ValidMove move = opensRound ? Random::Pick(Board().ValidMoves()) : Board().ValidMoves().at(0);
    const auto slot =
        std::ranges::find(m_ContainerList, move.Bone, [](const Slot& other) { return other->UIBone()->Bone(); });
    if (slot == m_ContainerList.end()) {
        throw std::logic_error("There should be a container here");
    }
    // Must be set before OnFinishBoneSelection, which takes the bone from the selected slot and
    // not from the move.
    m_SelectedContainer = *slot;
    CrashReporter::SetCustomKey("AutoSelectedBone", move.Bone.ToString());
    OnFinishBoneSelection(opensRound ? std::nullopt : std::optional(move.Endings.at(0)));
}

void MainPlayerPanel::ShowTutorial(const Slot& playable)
{
    // The first call gets lesson 0 with TUT1 at height 900, the second gets lesson 1 with TUT2 at
    // 400, and later calls open nothing. Building a new hand does not reset the count.
    if (const int lesson = m_TutorialCount++; lesson < 2) {
        const TutorialRequest request{.IsPointer = true,
                                      .Target = playable->UIBone()->Object(),
                                      .Message = lesson == 0 ? LocalizationKeyEnum::TUT1 : LocalizationKeyEnum::TUT2,
                                      .MessageHeight = lesson == 0 ? 900 : 400,
                                      .TimeAlive = Hawk::TutorialConfig().MsgAutoCloseSec};
        Dispatcher::QueueEvent(OpenPanelEvent{.PanelID = PanelID::Tutorial, .Payload = request});
    }
}

// Choosing a bone and an end

void MainPlayerPanel::ClearCrashlyticsKeys()
{
    // A key keeps its last value, so without this a crash report could mix the present move with
    // an earlier one.
    for (const char* key :
         {"AutoPlay", "SelectedBone", "DragSelectedBone", "ValidEnds", "AllEnds", "BeginMove", "AutoSelectedBone",
          "AutoSelectedEnding", "DropSelectedBone", "DropValidHighlights", "DropSelectedHighlight"}) {
        CrashReporter::SetCustomKey(key, "init");
    }
}

void MainPlayerPanel::OnBoneSelected(Slot slot)
{
    // The slot stays selected after its move has been sent, so a second tap on it cannot send the
    // move again.
    if (!IsActive() || m_AutoPlay || slot == m_SelectedContainer) {
        return;
    }
    const Bone bone = slot->UIBone()->Bone();
    m_SelectedContainer = slot;
    ClearCrashlyticsKeys();
    CrashReporter::SetCustomKey("SelectedBone", bone.ToString());

    const std::vector<BoneEnding> candidates = CandidateEnds(bone);
    // With ends 3 and 5 on two different bones, a held 3-5 fits both, so the player chooses and
    // the answer returns as GameHighlightSelectedEvent. A single candidate is played at once. No
    // candidate passes on nullopt, which is accepted only while the table has no open ends.
    if (candidates.size() > 1) {
        Dispatcher::Dispatch(GameHighlightBonesEvent{.BoneEndings = candidates, .BoneDefinition = bone.Definition()});
    } else {
        OnFinishBoneSelection(candidates.empty() ? std::nullopt : std::optional(candidates.front()));
    }
}

/// The open ends that the bone fits, but only the first of those that one laid bone carries.
std::vector<BoneEnding> MainPlayerPanel::CandidateEnds(Bone bone) const
{
    std::vector<BoneEnding> candidates;
    for (const BoneEnding& ending : Board().BoneEndings()) {
        // If a lone double six offers two ends of 6, a held 6-2 gets one candidate, and
        // OnBoneSelected plays it without asking.
        if (bone.CanConnect(ending.Value) && std::ranges::count(candidates, ending.Bone, &BoneEnding::Bone) == 0) {
            candidates.push_back(ending);
        }
    }
    CrashReporter::SetCustomKey("ValidEnds", ListText(candidates));
    CrashReporter::SetCustomKey("AllEnds", ListText(Board().BoneEndings()));
    return candidates;
}

void MainPlayerPanel::OnFinishBoneSelection(std::optional<BoneEnding> ending)
{
    // An ending can be reported after the selection was dropped, for instance by a rebuilt hand;
    // then there is no bone to play.
    if (!m_SelectedContainer || !m_SelectedContainer->UIBone()) {
        CrashReporter::LogException("Selected container has no UIBone");
        CrashReporter::Log("No uibone in _SelectedContainer");
        return;
    }
    const Bone bone = m_SelectedContainer->UIBone()->Bone();
    if (!m_Store->Player1().Holds(bone)) {
        // The picture of the hand has gone wrong, so it is drawn again from the board.
        CrashReporter::SetCustomKey("Bone", bone.ToString());
        // No move is sent for the stale bone. A rebuild ends in UpdateState, so autoplay chooses
        // again from the new slots.
        InvalidateBones();
        return;
    }
    CrashReporter::SetCustomKey(m_AutoPlay ? "AutoSelectedEnding" : "SelectedEnding",
                                ending ? ending->ToString() : "no ending selected");
    // Only the bone that opens the line may go without an ending.
    if (!ending && !Board().BoneEndings().empty()) {
        CrashReporter::LogException("No bone ending was selected even though they are available");
        return;
    }
    CrashReporter::SetCustomKey("BeginMove", bone.ToString());
    Dispatcher::Dispatch(GameOnBeginMove{.Bone = bone, .BoneEnding = ending, .PlayerType = Player1});
}

void MainPlayerPanel::OnFinishMove()
{
    const Slot played = std::exchange(m_SelectedContainer, nullptr);
    // This reference keeps the bone for its flight after the slot has let go of it and been
    // recycled.
    const Ref<UIBone> image = played->UIBone();
    image->UnStretch(m_AnimationPanel, *image->Object());
    played->SetBone(nullptr);
    std::erase(m_ContainerList, played);
    Factory::Recycle(played);
    for (const Slot& slot : m_ContainerList) {
        if (!slot->UIBone()) {
            CrashReporter::Log("No uibone here");
        }
        // The whole hand is switched off once the move is made; HasMatchingBones looks at the
        // slots afresh when the player can act again.
        slot->ToggleEnabled(false);
    }
    Run(FlyToBoard(image, 300ms));
}

} // namespace Pipstone
