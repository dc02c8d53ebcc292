/*
 * Fills a seat from the local profile or from the match store. Both ways end in Show, which sets
 * name, picture, flag and level together.
 */
#include "table/bars/SeatView.h"

#include "match/store/DominoStore.h"
#include "profile/Player.h"
#include "profile/catalogues/CountryDatabase.h"
#include "profile/catalogues/PortraitDatabase.h"

namespace Pipstone {

void SeatView::ShowLocalPlayer()
{
    Show(Player::Name(), PortraitDatabase::GetPortraitLogo(Player::PortraitID()), Player::Country(), Player::Level());
}

void SeatView::ShowOpponent(const DominoStore& store)
{
    // Only Ai counts as the computer here. A Faker gets a portrait, a flag and a level, just as a
    // Remote opponent does.
    const bool isComputer = store.AdvType() == EAdvType::Ai;
    Show(store.P2Name(),
         isComputer ? PortraitDatabase::AIPlayer() : PortraitDatabase::GetPortraitLogo(store.P2PortraitID()),
         store.P2Country(), store.P2Level());
    // Set both ways each time, because the previous opponent may have been of the other kind.
    m_FlagImg->SetActive(!isComputer);
    m_LevelLabel->SetActive(!isComputer);
}

void SeatView::Show(const std::string& name, Sprite face, const std::string& country, int level)
{
    m_NameLabel->SetText(name);
    m_Img->SetSprite(std::move(face));
    m_FlagImg->SetSprite(CountryDatabase::GetFlag(country));
    m_LevelLabel->SetText(std::to_string(level));
}

} // namespace Pipstone
