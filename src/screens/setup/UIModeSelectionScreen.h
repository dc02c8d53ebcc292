#pragma once

#include "base/OrderedMap.h"
#include "framework/navigation/UIScreen.h"
#include "framework/widgets/MultiLabel.h"
#include "screens/setup/ComputerMatch.h"

namespace Pipstone {

/// Lets the player pick a mode, and sets up the match. Its payload is the `MatchType`.
class UIModeSelectionScreen final : public UIAnimatedScreen {
public:
    ScreenID ID() const override { return ScreenID::ModeSelection; }
    void RequestClose() override;

    void StartGame(DominoMode mode, MatchLength length);
    /// Orders the buttons by their keys: "fast", "draw", "block" and "allfives". Other texts are skipped.
    void SetOrder(const std::vector<std::string>& orderList);

private:
    enum class Interstitial { WhenDue, Never };

    void OnCreate() override;
    void OnBeginOpen(int layer, const std::any& payload) override;

    Task<> SetUp(DominoMode mode, MatchLength length, Interstitial interstitial);

    Ref<Button> m_CloseButton = Bind<Button>("CloseButton");
    Ref<Button> m_RulesButton = Bind<Button>("RulesButton");
    OrderedMap<std::string, Ref<Button>> m_ButtonList;
    MatchType m_MatchType = MatchType::RemoteRandom;
    TaskHandle m_SetUp;
};

} // namespace Pipstone
