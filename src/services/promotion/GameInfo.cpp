/*
 * Merges server entries into cached games, looks games up by ID and lists the fields stored as
 * JSON.
 */
#include "services/promotion/GameInfo.h"

#include <algorithm>

namespace Pipstone {

void GameInfo::Override(const GetOurGames::GameItem& item)
{
    ID = item.ID;
    Position = item.Position;
    Name = item.Name;
    AndroidID = item.Android;
    AppleID = item.Ios;
    ImgURL = item.Icon;
    // An unchanged entry keeps its downloaded icon; a flag that is already set stays set.
    if (Timestamp < item.LastUpdatedTimestamp) {
        Timestamp = item.LastUpdatedTimestamp;
        ImgDirty = true;
    }
}

void GameInfo::Describe(JsonArchive& json)
{
    json.Field("_ID", ID);
    json.Field("_Position", Position);
    json.Field("_Timestamp", Timestamp);
    json.Field("_Name", Name);
    json.Field("_AndroidID", AndroidID);
    json.Field("_AppleID", AppleID);
    json.Field("_ImgURL", ImgURL);
    json.Field("_ImgDirty", ImgDirty);
}

GameInfo* GameData::Find(int id)
{
    const auto game = std::ranges::find(Games, id, &GameInfo::ID);
    // Points into the vector, so it holds only until Games grows or is replaced.
    return game == Games.end() ? nullptr : &*game;
}

void GameData::Describe(JsonArchive& json)
{
    json.Field("LastFetchTicks", LastFetchTicks);
    json.Field("Games", Games);
}

} // namespace Pipstone
