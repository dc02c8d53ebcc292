#pragma once

#include "profile/catalogues/Collectables.h"

namespace Pipstone {

/// The portraits, from assets/data/portraits.json. A portrait's identifier is its position in the list.
class PortraitDatabase {
public:
    static void Initialize() { Refresh(); }
    /// Takes the prices from the profile and the remote configuration. First use does so by itself.
    static void Refresh();

    static std::vector<ISelectorItem*> GetList();
    static const PortraitItem& DefaultPortrait();

    /// The default portrait stands in for an unknown one.
    static Sprite GetPortraitLogo(int id);
    /// The computer opponent's picture.
    static Sprite AIPlayer();
    /// The picture of an opponent who has not been found yet.
    static Sprite SearchingPlayers();

    /// Any portrait but the last.
    static int GetRandomPortraitID();
    /// The first of that gender from a random place onwards, or any when there is none.
    static int GetRandomPortraitID(GenderType gender);
    static Sprite GetRandomPortrait();
};

} // namespace Pipstone
