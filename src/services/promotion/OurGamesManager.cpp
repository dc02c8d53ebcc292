/*
 * Keeps a list of games and their icons on disk in step with the server. Start reads the stored
 * list; FetchData asks for a new one when the cache is empty or old, and ParseServerResult merges
 * the reply and saves it. Icons that the disk cannot supply go through m_FetchQueue, which a
 * single coroutine empties. A reply may replace m_GameData while that coroutine waits, so it looks
 * the game up by ID again afterwards.
 */
#include "services/promotion/OurGamesManager.h"

#include "base/Files.h"
#include "base/Folders.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "platform/Desktop.h"
#include "platform/Http.h"
#include "platform/Pictures.h"
#include "services/webapi/GameServicesTracker.h"

namespace Pipstone {
namespace {

constexpr std::string_view GameName = "pipstone";
constexpr const char* JsonFilename = "result.json";
// 2 << 20 is 2,097,152 bytes, the limit for one icon download.
constexpr std::size_t MaxIconBytes = std::size_t{2} << 20U;
constexpr int MaxIconSide = 2048;

std::string PathOf(const std::string& fileName)
{
    return DataPath("OurGames/" + fileName);
}

/// The addresses come from the server, which must not get to name files or programs.
bool IsWebAddress(std::string_view url)
{
    const std::string address = ToLower(url);
    return address.starts_with("https://") || address.starts_with("http://");
}

Sprite LoadGameIcon(const GameInfo& game)
{
    const std::string path = PathOf(game.GetFilename());
    const std::optional<std::string> bytes = ReadWholeFile(path);
    // The converted bytes are dropped; the call only tests that the file holds a picture. A
    // missing file skips the test and gives an empty sprite.
    if (bytes && !ConvertToPng(*bytes, MaxIconSide)) {
        Log::Info("Error loading sprite: {} is no picture", path);
        return {};
    }
    return bytes ? Sprite::FromFile(path) : Sprite();
}

/// The icon as a PNG file.
Task<std::optional<std::string>> Download(std::string url)
{
    // Stands as the answer for a refused address, which then takes the same path as a failed
    // download. The url parameter is a copy, since its game may be gone before the wait ends.
    HttpResponse response{.Error = "The address is not one of the web"};
    if (IsWebAddress(url)) {
        response = co_await Http::Send({.Url = url, .MaxAnswerBytes = MaxIconBytes});
    }
    const auto png = response.IsSuccess() ? ConvertToPng(response.Body, MaxIconSide) : std::nullopt;
    if (!png) {
        Log::Info("Error downloading texture: {}", response.IsSuccess() ? "It is no picture" : response.Describe());
    }
    co_return png;
}

Sprite StoreIcon(GameInfo& game, const std::string& png)
{
    const std::string path = PathOf(game.GetFilename());
    try {
        WriteFileAtomically(path, png);
    } catch (const std::system_error& error) {
        Log::Info("Failed to save file because {}", error.what());
        return {};
    }
    Log::Info("Texture saved: {}!", path);
    // Cleared only after the write, so a failed one leaves the icon to be downloaded again.
    game.ImgDirty = false;
    return Sprite::FromFile(path);
}

void DeleteIcon(const GameInfo& game)
{
    const std::string path = PathOf(game.GetFilename());
    try {
        RemoveFile(path);
    } catch (const std::system_error& error) {
        Log::Info("Failed to clear {} because: {}", path, error.what());
    }
}

} // namespace

void OurGamesManager::Start(std::string languageCode, int timeBetweenDataFetchHours)
{
    const Ref<OurGamesManager> manager = Instance();
    manager->m_LanguageCode = std::move(languageCode);
    if (timeBetweenDataFetchHours > 1) {
        manager->m_TimeBetweenDataFetchHours = timeBetweenDataFetchHours;
    }
    manager->ReadJson();
}

std::vector<GameInfo> OurGamesManager::GetGames()
{
    return HasInstance() ? Instance()->m_GameData.Games : std::vector<GameInfo>();
}

bool OurGamesManager::CanFetch()
{
    if (!HasInstance()) {
        return false;
    }
    const GameData& data = Instance()->m_GameData;
    // Saturates, so a huge number of hours cannot overflow. By default a fetch is due once more
    // than 24 hours have passed, not at exactly 24.
    const Ticks interval = SaturatingMultiply(TicksPerHour, Instance()->m_TimeBetweenDataFetchHours);
    return data.Games.empty() || SaturatingSubtract(Clock::LocalTicks(), data.LastFetchTicks) > interval;
}

void OurGamesManager::FetchData(std::function<void(bool)> onDataFetched, PreFetchSprites preFetchSprites)
{
    if (!CanFetch()) {
        onDataFetched(HasInstance());
        return;
    }
    OurGamesManager* manager = Instance().Get();
    const auto onReply = [=](const BaseServiceRequest& request) {
        manager->ParseServerResult(request.ResponseBody);
        // m_Updated is never set back, so after one good reply a later failed one still reports
        // true.
        onDataFetched(manager->m_Updated);
        if (preFetchSprites == PreFetchSprites::Yes && manager->m_Updated) {
            manager->PreFetchDirty();
        }
    };
    GameServicesTracker::GetService(std::make_shared<GetOurGames>(manager->m_LanguageCode, GameName),
                                    IfAlive(manager, onReply));
}

void OurGamesManager::ParseServerResult(const std::string& json)
{
    const auto result = TryFromJson<GetOurGames::Result>(json);
    if (!result || !result->Success || !result->Data.Games) {
        return;
    }
    GameData received{.LastFetchTicks = Clock::LocalTicks()};
    for (const GetOurGames::GameItem& item : *result->Data.Games) {
        if (!received.Find(item.ID)) {
            // Starting from the known entry keeps its timestamp and ImgDirty for Override. With 1
            // and 2 cached and 2, 2, 3 received, the first 2 is merged, the second skipped, 3
            // starts dirty and the icon of 1 is deleted.
            const GameInfo* known = m_GameData.Find(item.ID);
            received.Games.emplace_back(known ? *known : GameInfo()).Override(item);
        }
    }
    for (const GameInfo& game : m_GameData.Games) {
        if (!received.Find(game.ID)) {
            DeleteIcon(game);
        }
    }
    m_GameData = std::move(received);
    Save();
    m_Updated = true;
}

void OurGamesManager::ReadJson()
{
    try {
        // A missing file reads as an empty object. If parsing throws, the assignment does not
        // happen and the list stays as it was.
        m_GameData = FromJson<GameData>(ReadWholeFile(PathOf(JsonFilename)).value_or("{}"));
    } catch (const JsonError& error) {
        Log::Info("Error reading data: {}", error.what());
    }
}

void OurGamesManager::Save() const
{
    try {
        WriteFileAtomically(PathOf(JsonFilename), ToJson(m_GameData));
        Log::Info("Data saved to: {}", PathOf(JsonFilename));
    } catch (const std::system_error& error) {
        Log::Info("Error saving data: {}", error.what());
    }
}

void OurGamesManager::OpenStorePage(const GameInfo& game)
{
    if (IsWebAddress(game.AndroidID)) {
        Desktop::OpenURL(game.AndroidID);
    }
}

void OurGamesManager::GetGameIcon(int gameID, IconCallback onDone)
{
    const GameInfo* game = HasInstance() ? Instance()->m_GameData.Find(gameID) : nullptr;
    if (!game) {
        return;
    }
    // A dirty icon is not read even if an old file exists. One that is not dirty but fails to load
    // is downloaded too.
    if (const Sprite icon = game->ImgDirty ? Sprite() : LoadGameIcon(*game)) {
        onDone(*game, icon);
    } else {
        Instance()->CreateRequest(gameID, std::move(onDone));
    }
}

void OurGamesManager::PreFetchDirty()
{
    for (const GameInfo& game : m_GameData.Games) {
        if (game.ImgDirty) {
            CreateRequest(game.ID, nullptr);
        }
    }
}

void OurGamesManager::CreateRequest(int gameID, IconCallback onDone)
{
    // A game that is already queued gains a listener instead of a second download.
    auto request = std::ranges::find(m_FetchQueue, gameID, &FetchRequest::GameID);
    if (request == m_FetchQueue.end()) {
        request = m_FetchQueue.insert(request, {.GameID = gameID});
    }
    if (onDone) {
        request->Listeners.push_back(std::move(onDone));
    }
    if (!m_FetchLoop.IsRunning()) {
        m_FetchLoop = Run(FetchIcons());
    }
}

Task<> OurGamesManager::FetchIcons()
{
    // The body may use front() at once, because CreateRequest adds an entry before it starts this
    // loop.
    do {
        co_await NextFrame();
        // A request stays in the queue while it runs, so that others can join it. A new list may drop its game.
        const int gameID = m_FetchQueue.front().GameID;
        std::optional<std::string> png;
        if (const GameInfo* game = m_GameData.Find(gameID)) {
            png = co_await Download(game->ImgURL);
        }
        // Taken off before the listeners run, so one that asks for the same icon again gets a new
        // entry, which also keeps the loop going.
        const FetchRequest request = std::move(m_FetchQueue.front());
        m_FetchQueue.pop_front();
        if (GameInfo* game = m_GameData.Find(gameID)) {
            const Sprite icon = png ? StoreIcon(*game, *png) : Sprite();
            for (const IconCallback& listener : request.Listeners) {
                listener(*game, icon);
            }
        }
    } while (!m_FetchQueue.empty());
    // Stores the cleared ImgDirty flags once, after the whole batch.
    Save();
}

} // namespace Pipstone
