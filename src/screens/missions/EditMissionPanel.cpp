/*
 * Fills a list with the whole mission catalogue and lets a switch put a mission into one slot of
 * the active set. A click goes through OnToggled to MissionManager, and the refreshed cells then
 * read the set back, so the switches show the manager's state rather than their own.
 */
#include "screens/missions/EditMissionPanel.h"

#include "base/EnumNames.h"
#include "framework/widgets/MultiLabel.h"
#include "profile/missions/MissionManager.h"

namespace Pipstone {

namespace {

/// One mission of the catalogue, and the slot that it holds.
class EditMissionItemRenderer final : public Component {
public:
    EditMissionItemRenderer()
    {
        for (int slot = 0; slot < MissionManager::MissionsPerDay; ++slot) {
            // Expects an object named Slot0, Slot1 and so on for each slot of the day.
            m_Toggles.push_back(Bind<Toggle>("Slot" + std::to_string(slot)));
            m_Toggles.back()->ValueChanged.Connect(this, [this, slot](bool) { OnToggled(slot); });
        }
    }

    void Show(const BaseMissionInfo& mission, Ref<ListView> list)
    {
        // The address is kept and later compared with those in the active set, so the mission must
        // be the catalogue's own object and not a copy.
        m_MissionInfo = &mission;
        m_List = std::move(list);
        m_MissionLabel->SetText(Localize(mission.Title(), mission.GetTitleParams()) +
                                (mission.Disabled() ? " (Disabled)" : ""));
        m_MissionDescLabel->SetText(
            fmt::format("{0} => {1}", KeyName(mission.Title()), EnumName(mission.Difficulty())));

        const std::vector<const BaseMissionInfo*> set = MissionManager::ActiveMissions();
        for (std::size_t slot = 0; slot < m_Toggles.size(); ++slot) {
            // Set without notice, or showing a row would call OnToggled, which refreshes the cells
            // and shows the row again.
            m_Toggles[slot]->SetIsOnWithoutNotify(slot < set.size() && set[slot] == &mission);
        }
    }

private:
    /// A mission that is in the set can neither move nor leave, so its switches spring back.
    void OnToggled(int slot)
    {
        const std::vector<const BaseMissionInfo*> set = MissionManager::ActiveMissions();
        // The slot must already exist in the set, and a mission may hold one slot at most.
        if (slot < std::ssize(set) && std::ranges::count(set, m_MissionInfo) == 0) {
            MissionManager::OverrideMission(slot, m_MissionInfo->ID());
        }
        // Runs even when nothing was changed, which resets a refused switch. After a replacement
        // it also clears the switch in the row of the mission that lost the slot.
        m_List->RefreshCells();
    }

    Ref<MultiLabel> m_MissionLabel = Bind<MultiLabel>("MissionLabel");
    Ref<MultiLabel> m_MissionDescLabel = Bind<MultiLabel>("MissionDescLabel");
    std::vector<Ref<Toggle>> m_Toggles;
    const BaseMissionInfo* m_MissionInfo = nullptr;
    Ref<ListView> m_List;
};

} // namespace

void EditMissionPanel::Open()
{
    Object()->SetActive(true);
    m_Renderers->SetItems<EditMissionItemRenderer>(static_cast<int>(MissionManager::AllMissions().size()),
                                                   [list = m_Renderers](EditMissionItemRenderer& row, int index) {
                                                       row.Show(MissionManager::AllMissions().at(index), list);
                                                   });
}

} // namespace Pipstone
