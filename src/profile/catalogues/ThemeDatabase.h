#pragma once

#include "profile/catalogues/Collectables.h"

namespace Pipstone {

/// The bone themes and the backgrounds, from assets/data/themes.json, and which of them are in use. The items live as
/// long as the game runs. A missing identifier is logged and gives the default item.
class ThemeDatabase {
public:
    /// Takes the prices and the selections from the profile and the records. First use does so by itself.
    static void Initialize();
    static void Refresh() { Initialize(); }
    static bool Initialized();

    static BoneTheme& GetBoneTheme(int id);
    static BackgroundTheme& GetGameBackgroundTheme(int id);
    static BackgroundTheme& GetScreenBackgroundTheme(int id);

    static std::vector<ISelectorItem*> GetBoneSelectors();
    static std::vector<ISelectorItem*> GetBoardSelectors();
    static std::vector<ISelectorItem*> GetScreenSelectors();

    // These change what is drawn. Storing the choice is up to the caller.
    static void SetBoneTheme(int id);
    static void SetGameBackgroundTheme(int id);
    static void SetScreenBackgroundTheme(int id);

    static const BackgroundTheme& SelectedGameBackground();
    static const BackgroundTheme& SelectedMenuBackground();
};

} // namespace Pipstone
