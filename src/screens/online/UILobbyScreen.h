#pragma once

#include "framework/navigation/UIScreen.h"
#include "match/events/GameParams.h"
#include "screens/online/LobbySeat.h"

namespace Pipstone {

/// The waiting room of every online match. Its payload is a `GameParams`: it finds an opponent for a request that has
/// none, presents the two players and starts the match. Closing it ends whatever it was waiting for.
class UILobbyScreen final : public UIAnimatedScreen {
public:
    ScreenID ID() const override { return ScreenID::Lobby; }

private:
    enum class Search { Real, Simulated };

    void OnCreate() override;
    void OnBeginOpen(int layer, const std::any& payload) override;
    void OnOpenFinished() override;
    void OnBeginClose() override;

    Task<> JoinLobby();
    Task<> StartFakerMatch();
    /// Uploads the profile and puts the stake down. False when the search cannot begin.
    Task<bool> PrepareSearch(Search search);
    void OnMatchStart(MatchParams matchParams);
    void OnTimeout();
    void PrepareFaker();
    Task<> OnFakerRematch();
    void ShowOpponent();
    Task<> StartGame();

    void ShowUnableToConnect();
    /// A message box may be answered after the lobby has closed, or even opened again.
    std::function<void()> WhileThisOpeningLasts(std::function<void()> action);

    Ref<LobbySeat> m_P1Seat = Bind<LobbySeat>("P1Seat");
    Ref<LobbySeat> m_P2Seat = Bind<LobbySeat>("P2Seat");
    Ref<MultiLabel> m_GameModeLabel = Bind<MultiLabel>("GameModeLabel");
    Ref<SceneObject> m_PrizePanel = Bind("PrizePanel");
    Ref<MultiLabel> m_PrizeLabel = Bind<MultiLabel>("PrizeLabel");
    Ref<SceneObject> m_CoinPrizeTarget = Bind("CoinPrizeTarget");
    Ref<Animator> m_SearchingAnimator = Object()->GetOrAddComponent<Animator>();
    Ref<Button> m_BackButton = Bind<Button>("CloseButton");
    GameParams m_GameParams;
    /// A real opponent is on the channel, and the table has not taken it over yet.
    bool m_HoldsChannel = false;
    int m_Closings = 0;
};

} // namespace Pipstone
