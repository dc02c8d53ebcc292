#pragma once

#include "engine/widgets/Controls.h"
#include "engine/widgets/ListView.h"

namespace Pipstone {

/// A developer's list of every mission, with a switch for each slot of the day's set. No control of the game opens it.
class EditMissionPanel final : public Component {
public:
    void Open();
    void Close() { Object()->SetActive(false); }

private:
    void OnCreate() override { m_ClosePanelButton->Clicked.Connect(this, &EditMissionPanel::Close); }

    Ref<Button> m_ClosePanelButton = Bind<Button>("ClosePanelButton");
    Ref<ListView> m_Renderers = Bind<ListView>("MissionList");
};

} // namespace Pipstone
