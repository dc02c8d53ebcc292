/*
 * Checks the catalogues of bone themes, backgrounds, portraits and countries: their pictures,
 * prices, fallbacks, random picks and names. Prices depend on what the player owns and, for
 * portraits, on the remote configuration, so the price test changes both and restarts the game in
 * between. The other tests read the catalogues as they stand after the start.
 */
#include "config/Hawk.h"
#include "profile/Player.h"
#include "profile/catalogues/CountryDatabase.h"
#include "profile/catalogues/PortraitDatabase.h"
#include "profile/catalogues/ThemeDatabase.h"
#include "support/GameTest.h"

#include <set>

namespace Pipstone {
namespace {

using CataloguesTest = GameTest;
using testing::ElementsAre;

TEST_F(CataloguesTest, EveryPictureIsInItsBundle)
{
    // These two portraits are added by hand and make up the 2 in the sum below.
    std::vector<Sprite> pictures{PortraitDatabase::AIPlayer(), PortraitDatabase::SearchingPlayers()};
    for (const ISelectorItem* item : ThemeDatabase::GetBoneSelectors()) {
        const BoneTheme& theme = ThemeDatabase::GetBoneTheme(item->ID());
        std::ranges::copy(theme.GetBoneSpriteList(), std::back_inserter(pictures));
        pictures.insert(pictures.end(), {theme.GetLogo(), theme.GetBackSprite(), theme.GetAdversary()});
    }
    for (const ISelectorItem* item : ThemeDatabase::GetBoardSelectors()) {
        pictures.insert(pictures.end(),
                        {item->GetLogo(), ThemeDatabase::GetGameBackgroundTheme(item->ID()).GetBackground()});
    }
    for (const ISelectorItem* item : ThemeDatabase::GetScreenSelectors()) {
        pictures.insert(pictures.end(),
                        {item->GetLogo(), ThemeDatabase::GetScreenBackgroundTheme(item->ID()).GetBackground()});
    }
    for (int position = 0; const ISelectorItem* item : PortraitDatabase::GetList()) {
        // An ID equals its place in the list, which lets the price test below index the portraits
        // by ID.
        EXPECT_EQ(item->ID(), position++);
        pictures.push_back(item->GetLogo());
    }

    // Six bone themes give 28 bones, a logo, a back and an adversary each, ten backgrounds give a
    // logo and a picture each, and there are 24 portraits: 2 + 186 + 20 + 24 = 232.
    EXPECT_EQ(pictures.size(), 2U + (6 * 31) + (10 * 2) + 24);
    for (const Sprite& picture : pictures) {
        EXPECT_TRUE(picture);
        // A count of one means that no two entries share a picture, so a copied catalogue row
        // shows up here.
        EXPECT_EQ(std::ranges::count(pictures, picture), 1);
    }
}

TEST_F(CataloguesTest, WhatIsOwnedIsFreeAndPortraitPricesAreRemote)
{
    // The theme has a price beforehand, which shows that its later zero comes from owning it.
    EXPECT_GT(ThemeDatabase::GetBoneTheme(2).Price(), 0);
    // Four items at 10 coins each take the balance from 1000 to 960.
    Player::UnlockItem({UnlockType::Bones, 2, 10});
    Player::UnlockItem({UnlockType::Background, 3, 10});
    Player::UnlockItem({UnlockType::Portrait, 3, 10});
    Player::UnlockItem({UnlockType::HomeBackground, 2, 10});
    Player::SetBoneTheme(2);
    // What is owned and selected must come back from the save.
    Restart();
    Hawk::CollectablesConfig().PortraitCost = {5, 5, 7, 9};
    // The list is rebuilt after the new costs are in place, so that its prices reflect them.
    PortraitDatabase::Refresh();

    EXPECT_EQ(Player::Coins(), 960);
    EXPECT_EQ(BoneTheme::SelectedTheme().ID(), 2);
    EXPECT_EQ(ThemeDatabase::GetBoneTheme(2).Price(), 0);
    EXPECT_EQ(ThemeDatabase::GetGameBackgroundTheme(3).Price(), 0);
    EXPECT_GT(ThemeDatabase::GetGameBackgroundTheme(2).Price(), 0);
    const auto portraits = PortraitDatabase::GetList();
    // Portrait 1 is free in spite of the 5 in its place, portrait 2 takes the remote 7, and
    // portrait 3 is owned, so its 9 gives way to zero. The remote list ends before portrait 23,
    // which costs 2000.
    EXPECT_THAT(
        (std::vector{portraits[1]->Price(), portraits[2]->Price(), portraits[3]->Price(), portraits[23]->Price()}),
        ElementsAre(0, 7, 0, 2000));
}

TEST_F(CataloguesTest, UnknownItemsFallBackToTheDefaults)
{
    const BoneTheme& theme = ThemeDatabase::GetBoneTheme(99);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("BoneTheme with ID 99 not found in the database.")));
    EXPECT_EQ(theme.ID(), 0);
    // A theme has 28 bones, so 30 and -1 lie beyond either end, and both give the first bone.
    EXPECT_EQ(theme.GetBoneSprite(30), theme.GetBoneSprite(0));
    EXPECT_EQ(theme.GetBoneSprite(-1), theme.GetBoneSprite(0));
    EXPECT_EQ(PortraitDatabase::GetPortraitLogo(1000), PortraitDatabase::DefaultPortrait().GetLogo());
}

TEST_F(CataloguesTest, RandomPicksStayInTheirCatalogues)
{
    std::set<int> drawn;
    for (int draw = 0; draw < 400; ++draw) {
        drawn.insert(PortraitDatabase::GetRandomPortraitID());
        // Portraits for women have odd IDs.
        EXPECT_EQ(PortraitDatabase::GetRandomPortraitID(GenderType::Female) % 2, 1);
        EXPECT_TRUE(CountryDatabase::HasCountry(CountryDatabase::GetRandomCode()));
    }
    // With 23 IDs drawn evenly, 400 draws miss one of them less than once in a million runs. The
    // last portrait, 23, is left out of the draw.
    EXPECT_EQ(drawn.size(), 23U);
    EXPECT_FALSE(drawn.contains(23));
}

TEST_F(CataloguesTest, CountriesHaveFlagsAndNamesInThePlayersLanguage)
{
    EXPECT_EQ(CountryDatabase::GetFlag("ES"), Sprite::Glyph("🇪🇸"));
    EXPECT_EQ(CountryDatabase::GetFlag(""), CountryDatabase::GetFlag("??"));
    EXPECT_FALSE(CountryDatabase::HasCountry("zz"));

    // The search name is the native name without its accents. An unknown region falls back to its
    // language, and an unknown language still gives a name.
    for (const auto& [language, name, searchName] : {std::array{"es", "Perú", "Peru"},
                                                     {"es-ZZ", "Perú", "Peru"},
                                                     {"fr", "Pérou", "Perou"},
                                                     {"pt-BR", "Peru", "Peru"},
                                                     {"nonsense", "Peru", "Peru"}}) {
        const std::vector<CountryInfo> list = CountryDatabase::GetList(language);
        const auto peru = std::ranges::find(list, "pe", &CountryInfo::Code);
        ASSERT_GE(list.size(), 250U);
        // Afghanistan in front shows that the list is not in order of codes, where `ad` and `ae`
        // would come earlier.
        EXPECT_EQ(list.front().Code, "af") << language;
        EXPECT_EQ(peru->NativeName, name);
        EXPECT_EQ(peru->SearchName, searchName);
    }
}

} // namespace
} // namespace Pipstone
