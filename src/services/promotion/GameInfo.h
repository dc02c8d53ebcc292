#pragma once

#include "base/Ticks.h"
#include "services/webapi/ServiceRoutes.h"

namespace Pipstone {

/// Another game of ours.
struct GameInfo {
    int ID = 0;
    int Position = 0;
    /// When the server last changed the entry.
    std::int64_t Timestamp = 0;
    std::string Name;
    /// The addresses of its store pages. The first is the one that a tap opens.
    std::string AndroidID;
    std::string AppleID;
    std::string ImgURL;
    /// The icon has to be downloaded.
    bool ImgDirty = true;

    std::string GetFilename() const { return "game_" + std::to_string(ID); }
    void Override(const GetOurGames::GameItem& item);
    void Describe(JsonArchive& json);
};

/// The cached list.
struct GameData {
    /// Local time; -1 when it was never fetched.
    Ticks LastFetchTicks = -1;
    std::vector<GameInfo> Games;

    GameInfo* Find(int id);
    void Describe(JsonArchive& json);
};

} // namespace Pipstone
