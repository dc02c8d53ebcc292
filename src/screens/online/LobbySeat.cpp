/*
 * Fills a seat with a player or with the searching placeholder, and records which in the "taken"
 * field. The bet is written separately, through BetLabel.
 */
#include "screens/online/LobbySeat.h"

namespace Pipstone {

void LobbySeat::Show(const std::string& name, int portraitID, const std::string& country, int level)
{
    m_Portrait->Show(portraitID, country);
    m_NameLabel->SetText(name);
    m_LevelLabel->SetText(std::to_string(level));
    Object()->SetField("taken", true);
}

void LobbySeat::ShowVacant()
{
    m_Portrait->ShowSearching();
    m_NameLabel->SetText("");
    m_BetLabel->SetText("");
    Object()->SetField("taken", false);
}

} // namespace Pipstone
