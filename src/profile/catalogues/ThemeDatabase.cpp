/*
 * Holds the bone themes and backgrounds together with the three current selections. The accessors
 * reach the catalogue through Themes(), which runs Initialize on first use; Initialize itself
 * takes the catalogue directly, prices the items and then applies the stored selections. The
 * selections are pointers into the item lists, so those lists must not be resized, reordered or
 * replaced once the catalogue exists.
 */
#include "profile/catalogues/ThemeDatabase.h"

#include "base/Log.h"
#include "base/PerRun.h"
#include "config/Hawk.h"
#include "profile/Player.h"

namespace Pipstone {

namespace {

struct ThemeData {
    std::string BonesBundle;
    std::string BackgroundsBundle;
    ItemList<BoneTheme> Bones;
    ItemList<BackgroundTheme> GameBackgrounds;
    ItemList<BackgroundTheme> MenuBackgrounds;

    void Describe(JsonArchive& json)
    {
        json.Field("_BonesBundle", BonesBundle);
        json.Field("_BackgroundsBundle", BackgroundsBundle);
        Bones.Read(json, "_Bones", "_DefaultBones");
        GameBackgrounds.Read(json, "_GameBackgrounds", "_DefaultGameBackground");
        MenuBackgrounds.Read(json, "_MenuBackgrounds", "_DefaultMenuBackground");
    }
};

// Data must stay the first member, since the selections below are initialised from its lists. A
// copy of this struct would still point into the lists of its source.
struct ThemeCatalogue {
    ThemeData Data = ReadJsonAsset<ThemeData>("data/themes.json");
    bool Initialized = false;
    const BoneTheme* SelectedBones = &Data.Bones.Default();
    const BackgroundTheme* SelectedGameBackground = &Data.GameBackgrounds.Default();
    const BackgroundTheme* SelectedMenuBackground = &Data.MenuBackgrounds.Default();
};

ThemeCatalogue& Themes()
{
    if (!ThemeDatabase::Initialized()) {
        ThemeDatabase::Initialize();
    }
    return PerRun<ThemeCatalogue>();
}

// Owned items become free and the others keep their present price. An item that has reached 0
// stays there on later refreshes, because its former price is not kept.
template <class Item>
void PriceItems(ItemList<Item>& list, const std::string& bundle, const std::vector<int>& ownedIDs)
{
    for (Item& item : list.Items()) {
        item.Initialize(bundle, std::ranges::count(ownedIDs, item.ID()) > 0 ? 0 : item.Price());
    }
}

// The kind is used only in the log message, to tell which list lacked the identifier.
template <class Item>
Item& FindOrDefault(ItemList<Item>& list, int id, std::string_view kind)
{
    if (Item* item = list.Find(id)) {
        return *item;
    }
    Log::Error("{} with ID {} not found in the database.", kind, id);
    return list.Default();
}

} // namespace

const BoneTheme& BoneTheme::SelectedTheme()
{
    return *Themes().SelectedBones;
}

void ThemeDatabase::Initialize()
{
    auto& catalogue = PerRun<ThemeCatalogue>();
    ThemeData& data = catalogue.Data;
    PriceItems(data.Bones, data.BonesBundle, Player::UnlockedBones());
    PriceItems(data.GameBackgrounds, data.BackgroundsBundle, Player::UnlockedBackgrounds());
    // Menu backgrounds are free whatever the data says, but they still need this call for their
    // bundle name, without which they show no picture.
    for (BackgroundTheme& menu : data.MenuBackgrounds.Items()) {
        menu.Initialize(data.BackgroundsBundle, 0);
    }
    // Must come before the setters below. They go through Themes(), which would call Initialize
    // again, without end, while the flag is false.
    catalogue.Initialized = true;

    // These run on every refresh, so a selection made through a setter but not stored is replaced
    // by the stored one.
    SetBoneTheme(Player::BoneTheme());
    SetGameBackgroundTheme(Player::BackgroundTheme());
    SetScreenBackgroundTheme(Hawk::ScreenBackgroundIndex());
}

// The flag lives in the catalogue, so even asking for it needs the catalogue built, and with it
// the theme file read.
bool ThemeDatabase::Initialized()
{
    return PerRun<ThemeCatalogue>().Initialized;
}

BoneTheme& ThemeDatabase::GetBoneTheme(int id)
{
    return FindOrDefault(Themes().Data.Bones, id, "BoneTheme");
}

BackgroundTheme& ThemeDatabase::GetGameBackgroundTheme(int id)
{
    return FindOrDefault(Themes().Data.GameBackgrounds, id, "Game BackgroundTheme");
}

BackgroundTheme& ThemeDatabase::GetScreenBackgroundTheme(int id)
{
    return FindOrDefault(Themes().Data.MenuBackgrounds, id, "Menu BackgroundTheme");
}

std::vector<ISelectorItem*> ThemeDatabase::GetBoneSelectors()
{
    return Themes().Data.Bones.Selectors();
}

// "Board" here means the game backgrounds, whose prices depend on what the player owns.
std::vector<ISelectorItem*> ThemeDatabase::GetBoardSelectors()
{
    return Themes().Data.GameBackgrounds.Selectors();
}

// "Screen" means the menu backgrounds, a separate list with its own identifiers and default.
std::vector<ISelectorItem*> ThemeDatabase::GetScreenSelectors()
{
    return Themes().Data.MenuBackgrounds.Selectors();
}

// Keeps the address of the listed item, not a copy, so later changes to that item show in the
// selection too.
void ThemeDatabase::SetBoneTheme(int id)
{
    Themes().SelectedBones = &GetBoneTheme(id);
}

void ThemeDatabase::SetGameBackgroundTheme(int id)
{
    Themes().SelectedGameBackground = &GetGameBackgroundTheme(id);
}

void ThemeDatabase::SetScreenBackgroundTheme(int id)
{
    Themes().SelectedMenuBackground = &GetScreenBackgroundTheme(id);
}

const BackgroundTheme& ThemeDatabase::SelectedGameBackground()
{
    return *Themes().SelectedGameBackground;
}

const BackgroundTheme& ThemeDatabase::SelectedMenuBackground()
{
    return *Themes().SelectedMenuBackground;
}

} // namespace Pipstone
