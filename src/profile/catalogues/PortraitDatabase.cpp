/*
 * Loads the portrait catalogue on first use, prices it from the remote configuration and the
 * player's unlocked portraits, and answers lookups and random picks from it. Every call goes
 * through Catalogue(), so no explicit start is needed. The item pointers and references handed out
 * point into that one shared list, and a refresh changes the items in place.
 */
#include "profile/catalogues/PortraitDatabase.h"

#include "base/PerRun.h"
#include "base/Random.h"
#include "config/Hawk.h"
#include "profile/Player.h"

namespace Pipstone {

namespace {

struct PortraitData {
    std::string Bundle;
    std::string AIPlayer;
    std::string SearchingPlayers;
    ItemList<PortraitItem> Portraits;

    void Describe(JsonArchive& json)
    {
        json.Field("_PortraitsBundle", Bundle);
        json.Field("_AIPlayer", AIPlayer);
        json.Field("_SearchingPlayers", SearchingPlayers);
        Portraits.Read(json, "_Portraits", "_DefaultPortrait");
    }

    // Costs are matched by position, not by identifier. With costs 50 and 80, the third portrait
    // keeps its present price. An owned portrait costs 0 whatever the configuration says.
    // Initialize also hands over the bundle, which the logos need.
    void UpdatePrices()
    {
        const std::vector<int>& costs = Hawk::CollectablesConfig().PortraitCost;
        std::size_t position = 0;
        for (PortraitItem& portrait : Portraits.Items()) {
            const int price = position < costs.size() ? costs[position] : portrait.Price();
            portrait.Initialize(Bundle, std::ranges::count(Player::UnlockedPortraits(), portrait.ID()) > 0 ? 0 : price);
            ++position;
        }
    }
};

PortraitData& Catalogue()
{
    struct Loaded {
        // The member initializer has read Data before this body runs. It prices Data directly,
        // because Catalogue() would ask for the object that is still being built.
        Loaded() { Data.UpdatePrices(); }
        PortraitData Data = ReadJsonAsset<PortraitData>("data/portraits.json");
    };
    return PerRun<Loaded>().Data;
}

} // namespace

void PortraitDatabase::Refresh()
{
    Catalogue().UpdatePrices();
}

std::vector<ISelectorItem*> PortraitDatabase::GetList()
{
    return Catalogue().Portraits.Selectors();
}

const PortraitItem& PortraitDatabase::DefaultPortrait()
{
    return Catalogue().Portraits.Default();
}

Sprite PortraitDatabase::GetPortraitLogo(int id)
{
    const PortraitItem* portrait = Catalogue().Portraits.Find(id);
    return (portrait ? *portrait : DefaultPortrait()).GetLogo();
}

Sprite PortraitDatabase::AIPlayer()
{
    return LoadSprite(Catalogue().Bundle, Catalogue().AIPlayer);
}

Sprite PortraitDatabase::SearchingPlayers()
{
    return LoadSprite(Catalogue().Bundle, Catalogue().SearchingPlayers);
}

int PortraitDatabase::GetRandomPortraitID()
{
    return Random::Range(0, static_cast<int>(Catalogue().Portraits.Items().size()) - 1);
}

// Walks the list once from a random start and wraps round: with 5 portraits and start 3 it tries
// 3, 4, 0, 1, 2. The position is returned as the identifier, so the two must agree in the data.
int PortraitDatabase::GetRandomPortraitID(GenderType gender)
{
    const std::vector<PortraitItem>& portraits = Catalogue().Portraits.Items();
    const int start = GetRandomPortraitID();
    for (std::size_t step = 0; step < portraits.size(); ++step) {
        const std::size_t position = (start + step) % portraits.size();
        if (portraits[position].Gender() == gender) {
            return static_cast<int>(position);
        }
    }
    return start;
}

Sprite PortraitDatabase::GetRandomPortrait()
{
    return Random::Pick(Catalogue().Portraits.Items()).GetLogo();
}

} // namespace Pipstone
