/*
 * Keeps one widget per bone of the opponent's hand and turns the seat's move, draw and skip
 * answers into table events. Answers go into a queue, and ProcessQueue starts one only when no
 * draw or pass is running and the store awaits the second player. A draw spans two events:
 * BeginBoneyardDraw reserves a hidden widget, and FinishBoneyardDraw fills it and lets the next
 * answer start. A move spans two as well: OnBeginMove remembers the widget, and OnFinishMove
 * replaces it with a picture that flies to the board.
 */
#include "base/Log.h"
#include "base/OrderedMap.h"
#include "base/Random.h"
#include "platform/CrashReporter.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"
#include "table/Factory.h"
#include "table/TableObserver.h"
#include "table/hands/BoneFlight.h"

#include <fmt/core.h>

#include <deque>

namespace Pipstone {

/// The opponent's hand. It plays out the seat's answers one at a time, as the same events that the local hand sends.
class AdversaryPanel final : public TableObserver {
private:
    void OnDestroy() override { Clear(); }

    void OnInterrupted() override
    {
        m_Drawing = false;
        m_EventQueue.clear();
    }

    void OnEvent(const FluxEvent& event) override
    {
        // A logic_error from OnBeginMove ends here too, so a bad answer is reported with the
        // hand's bones and the panel goes on with later events.
        try {
            Handle(event);
        } catch (const std::exception& error) {
            m_Store->LogState();
            CrashReporter::Log(fmt::format("[AVP] {0} => {1}", error.what(), m_Store->Player2().LogBones()));
            CrashReporter::LogException(error);
        }
    }

    void Handle(const FluxEvent& event)
    {
        if (event.Is<GameInitEvent>()) {
            Clear();
            for (const Bone bone : m_Store->Player2().BoneList()) {
                AddWidget(bone.ID())->Initialize(bone);
            }
        } else if (event.Is<OnBoneThemeChanged>()) {
            for (const auto& [id, widget] : m_UIBoneList) {
                widget->OnThemeChanged();
            }
        } else if (event.Is<GameAdvReveal>()) {
            Dispatcher::QueueEvent(GameAdvRevealResult{.Revealed = RevealOne()});
        } else if (IsLocalTurn()) {
            // In the local turn this branch takes every event not matched above, so the local
            // player's own GameEndDraw does not reach FinishBoneyardDraw and add a bone to this
            // hand.
            m_EventQueue.clear();
        } else if (event.Is<GameAdvInformMove, GameAdvInformSkip, GameAdvBeginDraw>()) {
            m_EventQueue.push_back(event);
            ProcessQueue();
        } else if (event.Is<GameReportBonePosition>()) {
            OnFinishMove();
        } else if (const auto* drawn = event.As<GameEndDraw>()) {
            FinishBoneyardDraw(drawn->Bone);
        }
    }

    void Clear()
    {
        for (const auto& [id, widget] : std::exchange(m_UIBoneList, {})) {
            Factory::Recycle(widget);
        }
    }

    Ref<UIAdversaryBone> AddWidget(int boneID)
    {
        // The lookup creates an empty entry for a new identifier, and the reference then fills it.
        // A known identifier gets its existing widget back, which is how a finished draw finds the
        // place it reserved.
        Ref<UIAdversaryBone>& widget = m_UIBoneList[boneID];
        if (!widget) {
            widget = Factory::GetUIAdversaryBone();
            widget->Hide();
            widget->Object()->SetParent(m_Hand);
        }
        return widget;
    }

    bool RevealOne()
    {
        std::vector<Ref<UIAdversaryBone>> hidden;
        for (const auto& [id, widget] : m_UIBoneList) {
            // A widget without a bone is a place reserved for a draw, and has nothing to show. In
            // a hand of five with one such place and two revealed bones, the pick is among two.
            if (widget->Bone() && !widget->IsRevealed()) {
                hidden.push_back(widget);
            }
        }
        if (!hidden.empty()) {
            Random::Pick(hidden)->Reveal();
        }
        return !hidden.empty();
    }

    /// Starts the oldest answer, unless a draw or a pass is still under way.
    void ProcessQueue()
    {
        if (m_Drawing || m_Passing.IsRunning() || m_EventQueue.empty() ||
            !m_Store->AwaitsAction(BoardPlayerType::Player2)) {
            return;
        }
        // Copied, because pop_front destroys the queued event while the handlers below still need
        // it.
        const FluxEvent answer = m_EventQueue.front();
        m_EventQueue.pop_front();
        if (const auto* move = answer.As<GameAdvInformMove>()) {
            Log::Info("Dequeued move {0}", move->Bone.ToString());
            OnBeginMove(*move);
        } else if (const auto* draw = answer.As<GameAdvBeginDraw>()) {
            Log::Info("Dequeued draw {0}", draw->BoneID);
            BeginBoneyardDraw(draw->BoneID);
        } else {
            Log::Info("Dequeued skip");
            OnSkipMove();
        }
    }

    /// Keeps a hidden place in the hand for the bone, which the boneyard flies there.
    void BeginBoneyardDraw(int boneID)
    {
        m_Drawing = true;
        Dispatcher::QueueEvent(GameAdvDrawFromBoneyard{.Container = AddWidget(boneID)->Object(), .BoneID = boneID});
    }

    void OnSkipMove()
    {
        // m_Passing is running for this second, which keeps ProcessQueue from starting another
        // answer before the skip is dispatched.
        m_Passing = RunAfter(1s, [] { Dispatcher::Dispatch(GameSkipMove{}); });
    }

    void OnBeginMove(const GameAdvInformMove& move)
    {
        const int id = move.Bone.ID();
        if (!m_Store->Player2().Holds(move.Bone)) {
            throw std::logic_error(Board().HasPlayed(id)
                                       ? fmt::format("An attempt to play a bone already played ID: {0}", id)
                                       : fmt::format("An attempt to play a non existing bone was made. ID: {0}", id));
        }
        if (!m_UIBoneList.Contains(id)) {
            CrashReporter::Log("An attempt to play a bone that wasn't in the UIBoneList. Regenerated..");
            AddWidget(id)->Initialize(move.Bone);
        }
        // Set before the dispatch, because OnFinishMove takes the widget from here once the bone's
        // position is reported.
        m_SelectedAdvBone = m_UIBoneList[id];
        Dispatcher::Dispatch(
            GameOnBeginMove{.Bone = move.Bone, .BoneEnding = move.BoneEnding, .PlayerType = BoardPlayerType::Player2});
    }

    void OnFinishMove()
    {
        const Ref<UIAdversaryBone> widget = std::exchange(m_SelectedAdvBone, nullptr);
        const Ref<UIBone> image = Factory::GetUIBone();
        image->Initialize(widget->Bone().value(), BoneFace::Up);
        image->ToggleEnabled(true);
        // The picture copies the widget's place and size, so this comes before the widget goes
        // back to the pool.
        image->UnStretch(m_AnimationPanel, *widget->Object());
        m_UIBoneList.Remove(image->Bone().ID());
        Factory::Recycle(widget);
        Run(FlyToBoard(image, 500ms));
    }

    void FinishBoneyardDraw(Bone bone)
    {
        if (m_UIBoneList.Contains(bone.ID()) && !m_UIBoneList[bone.ID()]) {
            CrashReporter::LogException("drawingBone was null, but i recovered");
        }
        AddWidget(bone.ID())->Initialize(bone);
        AudioManager::PlayClip(AudioType::BoneDrawn);
        // Still drawing, so that what the seat answers now waits behind what it answered earlier.
        Dispatcher::Dispatch(GameAdvEndDraw{});
        // ProcessQueue returns at once while this is set, so it is cleared first.
        m_Drawing = false;
        ProcessQueue();
    }

    Ref<SceneObject> m_Hand = Bind("AdversaryHand");
    Ref<SceneObject> m_AnimationPanel = Bind("AnimationPlane");

    /// By bone identifier. A bone that is being drawn has a hidden one.
    OrderedMap<int, Ref<UIAdversaryBone>> m_UIBoneList;
    Ref<UIAdversaryBone> m_SelectedAdvBone;
    std::deque<FluxEvent> m_EventQueue;
    TaskHandle m_Passing;
    bool m_Drawing = false;
};

PIPSTONE_COMPONENT(AdversaryPanel);

} // namespace Pipstone
