#pragma once

#include "engine/AssetBundle.h"
#include "framework/essentials/EngineSingleton.h"
#include "services/promotion/GameInfo.h"

#include <deque>

namespace Pipstone {

/// Fetches the list of our other games and their icons, and keeps both in the data folder. Until it is started, the
/// list is empty and nothing is fetched.
class OurGamesManager final : public EngineSingleton<OurGamesManager> {
public:
    enum class PreFetchSprites { No, Yes };

    /// Gets no sprite when the icon cannot be had.
    using IconCallback = std::function<void(const GameInfo&, const Sprite&)>;

    /// Reads the cached list. An interval of 1 or less keeps the default of a day.
    static void Start(std::string languageCode, int timeBetweenDataFetchHours = 0);

    static std::vector<GameInfo> GetGames();
    static bool CanFetch();
    /// Calls back with true when the list needed no fetch, or a fetch of this run has replaced it.
    static void FetchData(std::function<void(bool)> onDataFetched, PreFetchSprites preFetchSprites);

    /// Answers at once from the disk, or later from a download. Downloads run one at a time.
    static void GetGameIcon(int gameID, IconCallback onDone);
    static void OpenStorePage(const GameInfo& game);

private:
    /// One download, and everyone who waits for it.
    struct FetchRequest {
        int GameID = 0;
        std::vector<IconCallback> Listeners;
    };

    void ReadJson();
    void Save() const;
    void ParseServerResult(const std::string& json);

    void PreFetchDirty();
    void CreateRequest(int gameID, IconCallback onDone);
    Task<> FetchIcons();

    std::string m_LanguageCode;
    int m_TimeBetweenDataFetchHours = 24;
    GameData m_GameData;
    bool m_Updated = false;
    std::deque<FetchRequest> m_FetchQueue;
    TaskHandle m_FetchLoop;
};

} // namespace Pipstone
