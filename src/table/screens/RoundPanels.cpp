/*
 * Shows the two steps of a round's summary, each as a coroutine that its caller awaits. Both read
 * the round score from `DominoStore` when `Show` starts. The bone panel hides itself after a fixed
 * delay, while the score table stays visible and only stops waiting. Its continue button doubles
 * as the signal: a click disables it, and the waiting loop takes that as the end.
 */
#include "table/screens/RoundPanels.h"

#include "config/Hawk.h"
#include "match/store/DominoStore.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"
#include "table/Factory.h"

namespace Pipstone {

Task<> UIRoundBonePanel::Show()
{
    // The outcomes as the template knows them.
    constexpr int Lost = 1;
    constexpr int Tied = 2;
    constexpr int Won = 3;

    const DominoStore& store = *DominoStore::Instance();
    const RoundScore score = store.RoundScore();
    const bool playerWon = score.Winner == BoardPlayerType::Player1;
    // The last round's slots must go first, because `PopulateBones` only appends to the list.
    Clear();
    PopulateBones(store.Player1().BoneList(), "PlayerHand");
    PopulateBones(store.Player2().BoneList(), "AdvHand");
    m_Animator->SetBool("isBlocked", score.BlockedGame);
    m_Animator->SetInteger("Options", playerWon ? Won : score.Winner == BoardPlayerType::None ? Tied : Lost);
    if (score.BlockedGame) {
        AudioManager::PlayClip(playerWon ? AudioType::RoundVictory : AudioType::RoundDefeat);
    }

    Object()->SetActive(true);
    // A blocked round stays up 1.5 seconds longer than one that was played out.
    co_await Delay(score.BlockedGame ? 6.5s : 5.0s);
    Object()->SetActive(false);
}

void UIRoundBonePanel::OnPause(bool paused)
{
    const DominoStore& store = *DominoStore::Instance();
    // The watch stands first in the condition, so it is told of every pause and return, even when
    // the match is local or the round still runs.
    if (m_Absence.WasAwayFor(paused, Seconds(Hawk::MatchConfig().RoundBackgroundTimeoutSec)) &&
        store.MatchType() != MatchType::LocalSingle && store.GameActive() && store.RoundFinished()) {
        Dispatcher::QueueEvent(GameOnLocalTimeout{});
    }
}

void UIRoundBonePanel::Clear()
{
    // The exchange empties the member before anything is recycled, so a second call, such as the
    // one from `OnDestroy`, finds no slot to recycle twice.
    for (const Ref<UIBoneContainer>& slot : std::exchange(m_ContainerList, {})) {
        Factory::Recycle(slot);
    }
}

void UIRoundBonePanel::PopulateBones(const std::vector<Bone>& boneList, std::string_view side)
{
    const Ref<SceneObject> hand = Bind(side);
    for (const Bone bone : boneList) {
        const Ref<UIBoneContainer> slot =
            m_ContainerList.emplace_back(UIBoneContainer::Make(hand->Find("Bones"), "LeftOver"));
        slot->Fill(bone, BoneFace::Up);
        slot->UIBone()->ToggleEnabled(true);
    }
    hand->SetField("sum", GetTotalPips(boneList));
}

void UIRoundStatsPanel::OnCreate()
{
    m_ContinueButton->Clicked.Connect(this, [this] { m_ContinueButton->SetInteractable(false); });
}

Task<> UIRoundStatsPanel::Show()
{
    constexpr Seconds Countdown = 10s;
    Fill();
    // The button has to be enabled before the loop, which would otherwise end before its first
    // frame.
    m_ContinueButton->SetInteractable(true);
    Object()->SetActive(true);
    for (Seconds left = Countdown; left > 0s && m_ContinueButton->IsInteractable(); left -= Clock::DeltaTime()) {
        // The bar runs from 1 towards 0: with 2.5 of the 10 seconds left it stands at 0.25.
        m_ProgressImg->SetField("value", static_cast<float>(left / Countdown));
        co_await NextFrame();
    }
    // After a timeout the button is still enabled, so it is disabled here to make both endings
    // alike.
    m_ContinueButton->SetInteractable(false);
    AudioManager::CloseClick();
}

void UIRoundStatsPanel::Fill()
{
    const DominoStore& store = *DominoStore::Instance();
    const RoundScore score = store.RoundScore();
    const auto fillLine = [this](std::string_view name, const std::string& local, const std::string& opponent) {
        Bind(name)->SetField("local", local);
        Bind(name)->SetField("opponent", opponent);
    };
    // With `HandsCleared` set, both hands show a dash instead of a number.
    const auto pips = [&](int hand) { return score.HandsCleared ? "-" : std::to_string(hand); };

    m_RoundLabel->SetLocalizedText(LocalizationKeyEnum::ROUND_NUMBER, score.Round);
    m_P1Seat->ShowLocalPlayer();
    m_P2Seat->ShowOpponent(store);
    fillLine("HandScore", pips(score.P1Hand), pips(score.P2Hand));
    fillLine("RoundScore", std::to_string(score.P1RoundScore), std::to_string(score.P2RoundScore));
    fillLine("TotalScore", std::to_string(score.P1TotalScore), std::to_string(score.P2TotalScore));
    Bind("TotalScore")->SetField("target", fmt::format("/{0}", store.MaxScore()));
    // The label depends on the match and not the round: with no match winner yet, there is another
    // deal to continue to.
    m_ContinueButtonLabel->SetLocalizedText(store.Winner() == BoardPlayerType::None ? LocalizationKeyEnum::CONTINUE_GAME
                                                                                    : LocalizationKeyEnum::END_GAME);
}

} // namespace Pipstone
