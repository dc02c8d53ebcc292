#pragma once

#include "match/store/DominoStore.h"
#include "shell/events/GlobalEvents.h"
#include "support/Boards.h"
#include "support/GameTest.h"

namespace Pipstone {

/// The match store, the opponent's seat and the computer's chat, with a stand-in for the table that carries out the
/// seat's answers a frame later. The local player does nothing by itself.
class MatchTest : public GameTest {
protected:
    MatchTest();
    ~MatchTest() override;

    static DominoStore& Store() { return *DominoStore::Instance(); }
    /// Makes the match's components, which `Restart` destroys.
    void OpenTable();

    static GameParams LocalMatch(DominoMode mode, int seed, int maxScore = 100);
    static GameParams OnlineMatch(MatchType matchType, EAdvType advType, int seed);

    /// Makes the local player's move, or else draws or passes.
    static void ActAtRandom();
    /// A random action of the current player, as it travels to the other device.
    static std::string RandomCommand();
    static void PlayLocalMove(Bone bone, std::optional<BoneEnding> ending);
    static void DrawLocalBone(Bone bone);
    /// Steps until the local player is to act or the round is over. False for the latter.
    static bool AwaitLocalTurn();
    static void PlayRound();
    /// Plays and closes rounds until the match is over.
    static void PlayMatch();

    /// What the store has told its observers, and what has been dispatched to other stores only.
    template <class Event>
    std::vector<Event> Heard() const
    {
        std::vector<Event> found;
        for (const FluxEvent& event : Events()) {
            if (const auto* record = event.As<Event>()) {
                found.push_back(*record);
            }
        }
        return found;
    }

    template <class Event>
    std::size_t Count() const
    {
        return Heard<Event>().size();
    }

private:
    class Table;

    const std::vector<FluxEvent>& Events() const;

    std::unique_ptr<Table> m_Table;
};

} // namespace Pipstone
