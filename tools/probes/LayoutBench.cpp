/*
 * Lets one hand lay out the whole set of bones by tapping, to try the board view in two modes. A
 * tap goes from a slot in `BoneScroller` through a signal to `PlacementManager`, which makes the
 * move on the board and then shows it in the view. When several bones on the board could take the
 * tapped one, the ends are highlighted first, and the choice comes back to the scroller. Both
 * classes share one board, which only the manager changes.
 */
#include "Probe.h"
#include "table/Factory.h"
#include "table/board/BoardView.h"
#include "table/hands/BoneWidgets.h"

#include <algorithm>

namespace Pipstone {
namespace {

/// The bench's hand: a slot for each bone, which plays it at a tap.
class BoneScroller final : public Component {
public:
    Signal<Bone, std::optional<BoneEnding>> BoneSelected;
    /// The tapped bone fits several ends, and waits for `OnHighlightCallback`.
    Signal<const std::vector<BoneEnding>&> Highlight;

    // Starts a new hand. The old slots are recycled and any pending choice is dropped, so nothing
    // from the previous board can be played on this one.
    void Initialize(std::shared_ptr<const Board> board)
    {
        m_Board = std::move(board);
        m_SelectedContainer = nullptr;
        for (const Ref<UIBoneContainer>& slot : std::exchange(m_ContainerList, {})) {
            Factory::Recycle(slot);
        }
        for (const Bone bone : m_Board->Player1().BoneList()) {
            m_ContainerList.push_back(UIBoneContainer::Make(Object(), "Hand" + bone.Definition().Code(),
                                                            {IfAlive(this, &BoneScroller::OnContainerSelected)}));
            m_ContainerList.back()->Fill(bone, BoneFace::Up);
        }
        ValidateBones();
    }

    void OnHighlightCallback(BoneEnding ending)
    {
        // Empty when no bone is waiting, as after a move or a restart; the choice is then ignored.
        if (m_SelectedContainer) {
            Play(m_SelectedContainer, ending);
        }
    }

private:
    void ValidateBones()
    {
        for (const Ref<UIBoneContainer>& slot : m_ContainerList) {
            slot->ParseDominoEnds(true, m_Board->BoneEndings());
        }
    }

    // Plays at once when there is no choice to make, and otherwise keeps the slot until an end is
    // chosen. A bone that fits nowhere does nothing.
    void OnContainerSelected(Ref<UIBoneContainer> slot)
    {
        std::vector<BoneEnding> ends;
        for (const BoneEnding& end : m_Board->BoneEndings()) {
            if (slot->UIBone()->Bone().CanConnect(end.Value) &&
                std::ranges::count(ends, end.Bone, &BoneEnding::Bone) == 0) {
                ends.push_back(end);
            }
        }
        // The first bone has no end to join, so it is played without one.
        if (!m_Board->StartBone()) {
            Play(slot, std::nullopt);
        } else if (ends.size() == 1) {
            Play(slot, ends.front());
        } else if (!ends.empty()) {
            m_SelectedContainer = slot;
            Highlight.Emit(ends);
        }
    }

    // `slot` is taken by value because `OnHighlightCallback` passes `m_SelectedContainer`, which
    // the first line clears.
    void Play(Ref<UIBoneContainer> slot, std::optional<BoneEnding> ending)
    {
        m_SelectedContainer = nullptr;
        // Comes before the recycling, while the slot still holds its bone, and before
        // `ValidateBones`, which must see the board after the move.
        BoneSelected.Emit(slot->UIBone()->Bone(), ending);
        std::erase(m_ContainerList, slot);
        Factory::Recycle(slot);
        ValidateBones();
    }

    std::shared_ptr<const Board> m_Board;
    std::vector<Ref<UIBoneContainer>> m_ContainerList;
    Ref<UIBoneContainer> m_SelectedContainer;
};

/// The layout bench: one player holds the whole set, and lays it out on the game's own board view.
class PlacementManager final : public Probe {
    void OnCreate() override
    {
        // Connected before the first `Begin`, so that the hand is never shown without its
        // handlers.
        m_BoneScroller->BoneSelected.Connect(this, &PlacementManager::OnBoneSelected);
        m_BoneScroller->Highlight.Connect(this, &PlacementManager::HighlightBones);
        AddAction("Snake", [this] { Begin(DominoMode::Draw); });
        AddAction("Spiral", [this] { Begin(DominoMode::AllFives); });
        Begin(DominoMode::Draw);
    }

    void Begin(DominoMode mode)
    {
        m_Board = std::make_shared<Board>(BoardSetup{.DominoMode = mode, .MaxScore = 0, .DebugMode = true});
        // The bones must be dealt before `Initialize`, which makes its slots from this player's
        // list.
        m_Board->PlayerOf(BoardPlayerType::Player1)
            .SetBones(std::vector<Bone>(BoneCollection::Collection.begin(), BoneCollection::Collection.end()));
        m_Board->PlayerOf(BoardPlayerType::Player2).SetBones({});
        m_Board->SetStartingPlayer(BoardPlayerType::Player1);
        m_View->Populate(*m_Board);
        m_BoneScroller->Initialize(m_Board);
    }

    void OnBoneSelected(Bone bone, std::optional<BoneEnding> ending)
    {
        m_View->ClearHighlightedBones();
        // The move comes first, since the view is given the board with the bone already on it.
        m_Board->ExecuteMove(bone, ending);
        m_View->AddBone(*m_Board, bone);
    }

    void HighlightBones(const std::vector<BoneEnding>& boneEndings)
    {
        // Tapping another bone before choosing an end replaces the earlier highlights.
        m_View->ClearHighlightedBones();
        for (const BoneEnding& ending : boneEndings) {
            m_View->Highlight(ending, IfAlive(m_BoneScroller.Get(), &BoneScroller::OnHighlightCallback), 0);
        }
    }

    Ref<BoardView> m_View = Object()->AddComponent<BoardView>();
    Ref<BoneScroller> m_BoneScroller = Bind<BoneScroller>("Hand");
    std::shared_ptr<Board> m_Board;
};

PIPSTONE_PROBE(PlacementManager);

} // namespace
} // namespace Pipstone
