/*
 * Shows a face and a flag, remembering the last ID and country to skip needless lookups.
 */
#include "screens/widgets/PortraitView.h"

#include "profile/catalogues/CountryDatabase.h"
#include "profile/catalogues/PortraitDatabase.h"

namespace Pipstone {

void PortraitView::Show(int portraitID, const std::string& country)
{
    // The exchange stores the new ID and returns the old one. An empty optional equals no ID, so
    // the first call sets the sprite.
    if (std::exchange(m_PortraitID, portraitID) != portraitID) {
        m_Face->SetSprite(PortraitDatabase::GetPortraitLogo(portraitID));
    }
    if (std::exchange(m_Country, country) != country) {
        m_Flag->SetSprite(CountryDatabase::GetFlag(country));
    }
}

void PortraitView::ShowComputer()
{
    ShowWithoutFlag(PortraitDatabase::AIPlayer());
}

void PortraitView::ShowSearching()
{
    ShowWithoutFlag(PortraitDatabase::SearchingPlayers());
}

void PortraitView::ShowWithoutFlag(Sprite face)
{
    // Without these resets, a later Show for the same player would keep this face and no flag.
    m_PortraitID.reset();
    m_Country.reset();
    m_Face->SetSprite(std::move(face));
    m_Flag->SetSprite({});
}

} // namespace Pipstone
