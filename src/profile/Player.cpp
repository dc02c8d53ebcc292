#include "profile/Player.h"

#include "base/Numbers.h"
#include "base/PerRun.h"
#include "base/Text.h"
#include "config/Hawk.h"
#include "framework/essentials/NameGenerator.h"
#include "framework/flux/Dispatcher.h"
#include "platform/Device.h"
#include "platform/FirebaseAuth.h"
#include "platform/Settings.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "shell/device/NativeTools.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

namespace {

constexpr std::string_view FileName = "aoaulrh";
constexpr std::size_t PasswordLength = 17;

struct LoadedProfile {
    LoadedProfile()
    {
        // The account that is still signed in from the run that wrote an older save is the one it was written for.
        Data.TakeOwnerFromOlderSave(FirebaseAuth::CurrentUserId());
        if (Data.Coins == PlayerData::NoCoinsYet) {
            Data.Coins = Hawk::StartingCoins();
        }
        // The identifier goes to servers in every sign-in, and the secret nowhere but in the password.
        const std::string secret = Device::Secret();
        Data.Password = Player::GeneratePassword(secret.empty() ? NativeTools::GetUDIDCode() : secret);
        if (Data.Name.empty()) {
            Data.Name = NameGenerator::Generate();
        }
        if (Data.Country.empty()) {
            Data.Country = ToLower(NativeTools::GetCountryCode());
        }
        Data.Save();
        Player::EvaluateCountry();
    }

    PlayerData Data = PlayerData::Load(FileName);
};

/// The local name stands whether or not the account takes it.
Task<> PublishChosenName(std::string name)
{
    co_await FirebaseAuth::UpdateDisplayName(std::move(name));
    FirebaseAnalytics::LogEvent("NameChanged");
}

} // namespace

PlayerData& Player::Data()
{
    return PerRun<LoadedProfile>().Data;
}

std::string Player::GeneratePassword(std::string_view udid)
{
    const std::string alphabet = Settings::Text("DevicePasswordAlphabet");
    if (alphabet.empty()) {
        throw SettingsError("The setting DevicePasswordAlphabet must not be empty");
    }
    const auto firstFactor = static_cast<std::uint32_t>(Settings::Integer("DevicePasswordFirstFactor"));
    const auto secondFactor = static_cast<std::uint32_t>(Settings::Integer("DevicePasswordSecondFactor"));
    const auto codeAt = [&](std::size_t position) -> std::uint32_t {
        return udid.empty() ? 0U : static_cast<unsigned char>(udid[position % udid.size()]);
    };

    // Accounts were made with these passwords, so this must never change.
    std::string password;
    for (std::size_t index = 0; index < PasswordLength; ++index) {
        const std::uint32_t mixed = (codeAt(2 * index) * firstFactor) + (codeAt((2 * index) + 1) * secondFactor);
        password += alphabet[mixed % alphabet.size()];
    }
    return password;
}

void Player::OnNameChanged(std::string newName)
{
    Data().HasChangedName = true;
    Data().Name = newName;
    Data().Save();
    Dispatcher::Dispatch(OnUserDataChanged{});
    ApplicationTasks().Run(PublishChosenName(std::move(newName)));
}

Task<> Player::OverrideName()
{
    Data().Name = NameGenerator::Generate();
    Data().Save();
    co_await FirebaseAuth::UpdateDisplayName(Name());
}

void Player::SetCountry(std::string countryCode)
{
    if (countryCode.empty() || countryCode == Country()) {
        return;
    }
    Data().Country = countryCode;
    Data().PendingData.SetCountry(std::move(countryCode));
    Data().Save();
    Dispatcher::Dispatch(OnUserDataChanged{});
}

void Player::SetPortrait(int id)
{
    AnalyticsManager::LogEvent("UserChangedAvatar");
    Data().PortraitID = id;
    Data().PendingData.SetPortrait(id);
    Data().Save();
    Dispatcher::Dispatch(OnUserDataChanged{});
}

void Player::SetBoneTheme(int index)
{
    Data().BoneTheme = index;
    Data().Save();
}

void Player::SetBackgroundTheme(int index)
{
    AnalyticsManager::LogEvent("UserChangedGameBackground", {{AnalyticsParam::VALUE, index}});
    Data().BackgroundTheme = index;
    Data().Save();
}

MatchResult Player::ResultOf(const RoundEndedEvent& endedEvent)
{
    return {.Counts = MatchResult::Span::Round, .Mode = endedEvent.Mode, .Won = endedEvent.PlayerWon};
}

MatchResult Player::ResultOf(const GameEndedEvent& endedEvent)
{
    return {.Mode = endedEvent.Mode,
            .Won = endedEvent.PlayerWon,
            .IsVictory = endedEvent.MatchType == MatchType::RemoteRandom && endedEvent.PlayerWon,
            .MatchType = endedEvent.MatchType,
            .Rounds = endedEvent.Rounds,
            .IsTutorial = endedEvent.IsTutorial};
}

void Player::RegisterRoundEnd(const RoundEndedEvent& endedEvent)
{
    CountResult(ResultOf(endedEvent));
}

void Player::RegisterGameEnd(const GameEndedEvent& endedEvent)
{
    CountResult(ResultOf(endedEvent));
}

void Player::CountResult(const MatchResult& result)
{
    Data().Count(result);
    if (result.Counts == MatchResult::Span::Match) {
        ProcessGameEndAchievements(result);
    }
    Data().Save();
}

void Player::RegisterGameScrapped(DominoMode mode)
{
    Data().Count({.Mode = mode});
}

} // namespace Pipstone
