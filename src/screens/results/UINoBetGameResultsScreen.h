#pragma once

#include "framework/widgets/MultiLabel.h"
#include "screens/results/UIResultsScreen.h"

namespace Pipstone {

/// The results of a match against the computer or in a private room, which pays nothing.
class UINoBetGameResultsScreen final : public UIResultsScreen {
public:
    ScreenID ID() const override { return ScreenID::NoBetGameResults; }

private:
    enum class Afterwards { StayHome, PlayOnline };

    void OnCreate() override;
    void OnBeginOpen(int layer, const std::any& payload) override;
    void OnOpenFinished() override;
    void OnBackButtonPress() override;
    void OnAdversaryCanRematch() override;

    void InnerClose(Afterwards afterwards);
    void StartNewGame();

    Ref<Button> m_HomeButton = Bind<Button>("HomeButton");
    Ref<Button> m_NewGameButton = Bind<Button>("NewGameButton");
    Ref<Button> m_PlayOnlineButton = Bind<Button>("PlayOnlineButton");
    Ref<MultiLabel> m_NewGameButtonLabel = Bind<MultiLabel>("NewGameButton");
};

} // namespace Pipstone
