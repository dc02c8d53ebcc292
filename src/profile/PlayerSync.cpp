#include "base/EnumNames.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/PerRun.h"
#include "base/Random.h"
#include "base/RetryWaits.h"
#include "base/Text.h"
#include "config/Hawk.h"
#include "framework/flux/Dispatcher.h"
#include "online/backend/AnonymousAuthHandler.h"
#include "online/backend/CloudFunctions.h"
#include "platform/CrashReporter.h"
#include "platform/FirebaseAuth.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "profile/Player.h"
#include "profile/ServerProfile.h"
#include "profile/catalogues/CountryDatabase.h"
#include "profile/catalogues/PortraitDatabase.h"
#include "profile/catalogues/ThemeDatabase.h"
#include "profile/rewards/Handouts.h"
#include "profile/rewards/OwedRewards.h"
#include "shell/device/NativeTools.h"
#include "shell/events/GlobalEvents.h"

// The part of the profile that keeps the server's copy in step.

namespace Pipstone {
namespace {

/// What a win counts for in a profile from before there was experience.
constexpr int ExperiencePerOldWin = 25;

/// After an upload fails the game tries again by itself, first this soon and then after about twice the wait before,
/// up to the longest. A player sees a change reach the server within minutes, and a server that is down hears from a
/// device by itself at most once in that time, however many rewards are paid meanwhile.
constexpr Seconds FirstRetry = 15s;
constexpr Seconds LongestRetry = 240s;
/// A paid reward goes up this soon, as the server may have forgotten already what it came from.
constexpr Seconds AfterReward = 5s;

struct SyncState {
    /// Expired unless a sign-in or an upload is under way.
    std::weak_ptr<void> Turn;
    bool IsMoving = false;

    /// When the game uploads by itself next, if anything waits for that.
    std::optional<Seconds> UploadDue;
    RetryWaits Waits{FirstRetry, LongestRetry};
    /// An upload waits for its answer. Until it has one it counts as failing, as it may never come.
    bool IsTrying = false;
    /// Something asked for an upload soon while one was under way.
    bool IsAskedMeanwhile = false;
    /// Nothing that the game does by itself comes sooner than the first retry after the last upload.
    std::optional<Seconds> LastUploadEnd;
    TaskHandle Uploader;

    /// The device's account, once it has signed in beside another for an upload held for it.
    std::optional<std::string> DeviceAccount;
    /// The server has said that the device's account is gone or refuses its secret. Until that account signs in
    /// again, what is held for it waits for that sign-in, as what is held for a social account does.
    bool IsDeviceDenied = false;
    TaskHandle HeldUploader;
};

/// Waits for the sign-in or upload under way, and keeps the next one waiting while the result exists. Two at once would
/// count victories twice, or merge a copy that the other has just outdated.
Task<std::shared_ptr<void>> TakeTurn()
{
    co_await WaitUntil([] { return PerRun<SyncState>().Turn.expired(); });
    auto turn = std::make_shared<char>();
    PerRun<SyncState>().Turn = turn;
    co_return turn;
}

/// A sign-in whose account's copy has not come yet: until it does, the balances are another account's, and nothing
/// can go to this one.
bool AwaitsCopy()
{
    return FirebaseAuth::CurrentUser() != nullptr && !Player::IsCopyOf(FirebaseAuth::CurrentUserId());
}

/// Uploads when that is due, once the device is online and someone is signed in. Who that is by then is whose
/// changes go.
Task<> UploadWhenDue()
{
    while (PerRun<SyncState>().UploadDue) {
        co_await WaitUntil([] {
            return Clock::RealTime() >= PerRun<SyncState>().UploadDue.value_or(Seconds{}) && Reachability::IsOnline() &&
                   FirebaseAuth::CurrentUser() != nullptr;
        });
        if (std::exchange(PerRun<SyncState>().UploadDue, std::nullopt) && (Player::HasPendingData() || AwaitsCopy())) {
            co_await Player::ProcessPendingData();
        }
    }
}

/// Has the game upload by itself at `due`, or sooner if it is due sooner already, though never sooner than the first
/// retry after the last upload.
void ScheduleUpload(Seconds due)
{
    SyncState& sync = PerRun<SyncState>();
    if (sync.LastUploadEnd) {
        due = std::max(due, *sync.LastUploadEnd + FirstRetry);
    }
    sync.UploadDue = std::min(sync.UploadDue.value_or(due), due);
    if (!sync.Uploader.IsRunning()) {
        sync.Uploader = ApplicationTasks().Run(UploadWhenDue());
    }
}

enum class UploadResult { Sent, Failed };

/// What failed to go up is tried again later, each time later than the last. Success starts the waits afresh, and
/// sends soon what was asked for meanwhile.
void AfterUpload(UploadResult result)
{
    SyncState& sync = PerRun<SyncState>();
    sync.LastUploadEnd = Clock::RealTime();
    const bool isAsked = std::exchange(sync.IsAskedMeanwhile, false);
    if (result == UploadResult::Sent) {
        sync.Waits.Reset();
        if (isAsked && Player::HasPendingData()) {
            ScheduleUpload(Clock::RealTime() + AfterReward);
        }
    } else if (Player::HasPendingData() || AwaitsCopy()) {
        ScheduleUpload(Clock::RealTime() + sync.Waits.Next());
    }
}

/// An upload, which counts as failing until it has its answer.
Task<bool> TryUpload(Task<bool> upload)
{
    struct Trying {
        Trying() { PerRun<SyncState>().IsTrying = true; }
        ~Trying() { PerRun<SyncState>().IsTrying = false; }
        Trying(const Trying&) = delete;
        Trying& operator=(const Trying&) = delete;
    };
    bool uploaded = false;
    {
        const Trying trying;
        uploaded = co_await upload;
    }
    AfterUpload(uploaded ? UploadResult::Sent : UploadResult::Failed);
    co_return uploaded;
}

/// Whether a held record's upload waits for its answer, of an account other than the one signed in, whose own goes
/// again once its copy is back. Only the device's account can speak for such a record meanwhile, with its own secret:
/// once it is known, only its record counts.
bool HoldsUnansweredUpload(const PlayerData& data)
{
    const std::optional<std::string>& device = PerRun<SyncState>().DeviceAccount;
    return std::ranges::any_of(data.Held, [&](const AccountRecord& held) {
        return held.Unconfirmed && held.Account != FirebaseAuth::CurrentUserId() &&
               (!device || held.Account == *device);
    });
}

bool IsCountryUnknown()
{
    return Player::Country().empty() || Player::Country() == "??";
}

} // namespace

Task<> Player::Initialize()
{
    co_await OnSignedIn();
    EvaluateCountry();
}

Task<> Player::OnSignedIn()
{
    const auto turn = co_await TakeTurn();
    const FirebaseUser* user = FirebaseAuth::CurrentUser();
    if (!user) {
        co_return;
    }
    if (!user->IsSocial) {
        PerRun<SyncState>().IsDeviceDenied = false;
    }
    CrashReporter::SetUserId(user->UserId);
    CrashReporter::SetCustomKey("USERID", user->UserId);
    if (!user->DisplayName.empty()) {
        Data().Name = user->DisplayName;
    } else if (Data().HasChangedName) {
        co_await FirebaseAuth::UpdateDisplayName(Name());
    } else {
        co_await OverrideName();
    }

    if (!co_await FetchServerCopy()) {
        co_return;
    }
    if (IsCountryUnknown()) {
        SetCountry(Hawk::NetCountryCode().empty() ? NativeTools::GetCountryCode() : Hawk::NetCountryCode());
    }
    if (TotalWins() > 0 && Experience() == 0) {
        Data().AddExperience(SaturatingMultiply(TotalWins(), ExperiencePerOldWin));
    }
    if (HasPendingData()) {
        ApplyPendingData();
        co_await TryUpload(Upload());
    } else if (AwaitsCopy()) {
        AfterUpload(UploadResult::Failed);
    }
}

Task<bool> Player::FetchServerCopy()
{
    try {
        co_await GetUserInfo();
    } catch (const JsonError& error) {
        Log::Error("[Player] The server's profile is unreadable: {}", error.what());
        co_return false;
    }
    co_return true;
}

Task<> Player::GetUserInfo()
{
    // Asked for this account alone, so what comes is its copy whoever has signed in meanwhile, and it goes into the
    // account's record as everything else that comes for it does.
    const std::string account = FirebaseAuth::CurrentUserId();
    const FunctionResult info = co_await GetUserInfoFunction::GetUserInfo(account);
    if (!info.Ok) {
        co_return;
    }
    const auto copy = FromJson<UserInfoData>(info.Body);
    // Only now, with the account's own copy at hand: until it comes, the balances are still the other account's.
    const bool isOwedAgain = Data().SwitchAccount(account);
    copy.MergeInto(Data());
    // What a record that comes back kept of its changes goes on top of what the account gained meanwhile.
    Data().PendingData.Rebase(copy.Coins, copy.RevealUses);
    // At once, or a purchase during the next wait would start from the server's old balance.
    if (HasPendingData()) {
        ApplyPendingData();
    }
    Data().Save();
    if (isOwedAgain) {
        OwedRewards::PayAll();
    }
    ThemeDatabase::Refresh();
    UploadHeldSoon();

    co_await CollectRewards(account);
    Dispatcher::QueueEvent(OnUserDataUpdated{});
}

Task<> Player::CollectRewards(std::string account)
{
    co_await Handouts::Collect<UserRewardItem>(
        HandoutKind::InvitationReward, account, &Handouts::FetchRewards,
        [](const UserRewardItem& reward) { Data().PendingRewards.push_back(reward); });
}

void Player::ApplyPendingData()
{
    LayPendingOnTop(Data());
    Dispatcher::Dispatch(OnUserDataChanged{});
}

Task<bool> Player::ProcessPendingData()
{
    const auto turn = co_await TakeTurn();
    if (AwaitsCopy()) {
        co_await FetchServerCopy();
    }
    co_return co_await TryUpload(Upload());
}

void Player::UploadSoon()
{
    // While uploads fail, or one waits for its answer, a reward waits for the next try rather than hurry it.
    SyncState& sync = PerRun<SyncState>();
    if (sync.IsTrying) {
        sync.IsAskedMeanwhile = true;
    } else if (!sync.Waits.HasFailed()) {
        ScheduleUpload(Clock::RealTime() + AfterReward);
    } else if (!sync.UploadDue) {
        ScheduleUpload(
            std::max(Clock::RealTime() + AfterReward, sync.LastUploadEnd.value_or(Seconds{}) + sync.Waits.Next()));
    }
}

Task<bool> Player::Upload()
{
    // The upload speaks for this account from its first report to its last answer, whoever signs in meanwhile.
    const std::string account = FirebaseAuth::CurrentUserId();
    if (account.empty() || !IsCopyOf(account)) {
        co_return false;
    }
    try {
        // An upload whose answer was lost goes first, as it was. Then what has changed since has a turn of its own.
        if (Data().Unconfirmed && !TryFromJson<ReportData>(Data().Unconfirmed->Report)) {
            // A damaged save. What it held is still pending, and goes as a new upload.
            Data().Unconfirmed.reset();
        }
        for (bool isRetry = Data().Unconfirmed.has_value();; isRetry = false) {
            if (!Data().Unconfirmed) {
                ReportData report = ReportOf(Data());
                report.ID = SecureRandomHex(16);
                Data().Unconfirmed = {
                    .Report = ToJson(report), .Sent = Data().PendingData, .GlobalStats = GlobalStats()};
                Data().Save();
            }
            const UnconfirmedUpload upload = *Data().Unconfirmed;
            const FunctionResult result =
                co_await ReportDataFunction::ReportData(FromJson<ReportData>(upload.Report), account);
            if (result.IsRefused) {
                // None of it was counted, and sending it again would be refused again. Its changes are still pending,
                // so they go with the next upload, under an identifier of its own.
                Log::Warning("[Player] The server refused an upload, which is not sent again");
                Data().Unconfirmed.reset();
                Data().Save();
            }
            if (!result.Ok) {
                co_return false;
            }
            Data().PendingData.ClearSent(upload.Sent, GlobalStats() == upload.GlobalStats
                                                          ? PendingData::Statistics::AsSent
                                                          : PendingData::Statistics::ChangedSince);
            Data().Unconfirmed.reset();
            Data().Save();
            if (!isRetry || !HasPendingData()) {
                co_return true;
            }
        }
    } catch (const std::exception& error) {
        CrashReporter::LogException(error);
    }
    co_return false;
}

void Player::UploadHeldSoon()
{
    SyncState& sync = PerRun<SyncState>();
    if (!sync.HeldUploader.IsRunning() && !sync.IsDeviceDenied && HoldsUnansweredUpload(Data())) {
        // Each try later than the last, until nothing of the kind waits.
        sync.HeldUploader = ApplicationTasks().Run([]() -> Task<> {
            RetryWaits waits{FirstRetry, LongestRetry};
            for (;;) {
                co_await WaitUntil([] { return Reachability::IsOnline(); });
                if (co_await UploadHeld()) {
                    co_return;
                }
                co_await Delay(waits.Next());
            }
        }());
    }
}

Task<bool> Player::UploadHeld()
{
    const auto turn = co_await TakeTurn();
    if (PerRun<SyncState>().IsDeviceDenied || !HoldsUnansweredUpload(Data())) {
        co_return true;
    }
    const AccountTokenResult signIn = co_await AnonymousAuthHandler::DeviceToken();
    if (!signIn.Token) {
        if (!signIn.Failure.IsDenied()) {
            co_return false;
        }
        Log::Warning("[Player] The device's account cannot sign in ({}), and what is held for it waits for it",
                     signIn.Failure.Refusal);
        PerRun<SyncState>().IsDeviceDenied = true;
        co_return true;
    }
    const AccountToken& device = *signIn.Token;
    PerRun<SyncState>().DeviceAccount = device.UserId;
    const auto isWaiting = [&device](const AccountRecord& held) {
        return held.Unconfirmed && held.Account == device.UserId;
    };
    std::vector<AccountRecord>& held = Data().Held;
    const auto record = std::ranges::find_if(held, isWaiting);
    if (record == held.end() || device.UserId == FirebaseAuth::CurrentUserId()) {
        co_return true;
    }
    const RecordTag tag = record->Tag;
    const UnconfirmedUpload upload = *record->Unconfirmed;
    const std::optional<ReportData> report = TryFromJson<ReportData>(upload.Report);
    const FunctionResult result =
        report ? co_await ReportDataFunction::ReportData(*report, device) : FunctionResult{.IsRefused = true};
    // The records may have grown meanwhile, and this one with them.
    const auto sent = std::ranges::find(held, tag, &AccountRecord::Tag);
    if (sent == held.end() || !sent->Unconfirmed || sent->Unconfirmed->Report != upload.Report) {
        co_return true;
    }
    if (!result.Ok && !result.IsRefused) {
        co_return false;
    }
    if (result.Ok) {
        sent->PendingData.ClearSent(upload.Sent, PendingData::Statistics::AsSent);
    } else {
        // Refused, or damaged in the save: none of it counted, and its changes go with the account's next upload.
        Log::Warning("[Player] A held upload of the device's account was refused, and is not sent again");
    }
    sent->Unconfirmed.reset();
    // Held now like any other record: what it gains meanwhile adds to what its account has by the time it is back.
    sent->PendingData.KeepChangesOnly();
    if (sent->HoldsNothing()) {
        held.erase(sent);
    }
    Data().Save();
    co_return true;
}

Task<AuthenticationResultType> Player::SignInSocially(FacebookManager::Dialog dialog)
{
    const SocialLoginToken login = co_await FacebookManager::AskForLogin(std::move(dialog));
    if (login.Result != AuthenticationResultType::Success) {
        co_return login.Result;
    }
    // Whose copy the profile is once the new account is in depends on the answer about the move: until it has come,
    // nothing goes to, comes from or is collected for the account that arrives.
    const auto turn = co_await TakeTurn();
    const SocialSignIn signIn = co_await FacebookManager::SignIn(login.AccessToken);
    // The server has moved what counts once, and copied the profile. The receipts of what it handed out go where it
    // now hands it out. An answer that was lost does not tell where that is; any other tells that nothing moved, and
    // leaves the receipts as they are. The same question sent again after a lost answer is answered "none" too: a
    // receipt of what moved then stays until the server says that it hands it out to no one any more, or hands it out
    // to the account that has it now.
    if (signIn.Migration == MigrationAnswer::Migrated || signIn.Migration == MigrationAnswer::Lost) {
        Data().MoveAccount(signIn.From, signIn.Migration == MigrationAnswer::Migrated
                                            ? std::optional(FirebaseAuth::CurrentUserId())
                                            : std::nullopt);
        Data().Save();
    }
    co_return signIn.Result;
}

Task<AccountChange> Player::LogInSocially(FacebookManager::Dialog dialog)
{
    // The server carries its copy of the profile over to a new social account, so that copy has to be complete.
    if (HasPendingData() && !co_await ProcessPendingData()) {
        co_return AccountChange::Unreachable;
    }
    if (!Data().CanLeaveAccount()) {
        co_return AccountChange::KeptForUnsent;
    }
    const AuthenticationResultType result = co_await SignInSocially(std::move(dialog));
    Log::Info("Social login: {0}", EnumName(result));
    // What the device's account gained meanwhile is still its own: it is held for it when the new account's copy
    // arrives, or goes along with the profile to the account that the server has carried it over to.
    if (result != AuthenticationResultType::Success) {
        co_return result == AuthenticationResultType::Canceled ? AccountChange::Cancelled : AccountChange::Failed;
    }
    co_await Initialize();
    co_return AccountChange::Done;
}

Task<AccountChange> Player::LogOutSocially()
{
    if (HasPendingData()) {
        co_await ProcessPendingData();
    }
    if (!Data().CanLeaveAccount()) {
        co_return AccountChange::KeptForUnsent;
    }
    FacebookManager::Logout();
    co_return AccountChange::Done;
}

void Player::PrepareMove()
{
    PerRun<SyncState>().IsMoving = true;
    MarkEverythingPending(Data());
    Data().LeaveForAnotherServer();
    Data().Save();
}

void Player::OnRegistered()
{
    if (PerRun<SyncState>().IsMoving) {
        return;
    }
    Data().Coins = Hawk::StartingCoins();
    Data().PortraitID = PortraitDatabase::DefaultPortrait().ID();
    Data().PendingData.SetPortrait(Data().PortraitID);
    Data().Save();
}

void Player::EvaluateCountry()
{
    ApplicationTasks().Run([]() -> Task<> {
        // The profile calls this while it is still being loaded.
        co_await NextFrame();
        if (!IsCountryUnknown()) {
            co_return;
        }
        const std::string code = co_await GetCountryFromIP();
        if (IsCountryUnknown() && CountryDatabase::HasCountry(code)) {
            SetCountry(ToLower(code));
        }
    });
}

Task<std::string> Player::GetCountryFromIP()
{
    const HttpResponse response =
        co_await Http::Send({.Url = Settings::Text("IpCountryUrl"), .Timeout = BackendTimeout});
    co_return response.IsSuccess() ? response.Body.substr(0, 2) : std::string();
}

} // namespace Pipstone
