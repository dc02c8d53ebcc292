#pragma once

// The fixtures of the account tests: a device that signs in to the real server, and a player who also has a social
// account and moves between the two as the profile screen does.

#include "base/Files.h"
#include "base/Folders.h"
#include "base/Hash.h"
#include "base/JsonValue.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "config/Hawk.h"
#include "framework/essentials/PersistentDataHelper.h"
#include "online/backend/CloudFunctions.h"
#include "online/backend/FacebookManager.h"
#include "platform/CloudMessaging.h"
#include "platform/Device.h"
#include "platform/Reachability.h"
#include "profile/Player.h"
#include "profile/ServerProfile.h"
#include "profile/rewards/Handouts.h"
#include "profile/rewards/OwedRewards.h"
#include "screens/home/AccountChores.h"
#include "shell/events/GlobalEvents.h"
#include "support/EventRecorder.h"
#include "support/FlakyProxy.h"
#include "support/OnlineTest.h"
#include "support/ScriptedHttpServer.h"
#include "support/ServerFile.h"
#include "support/WirePeer.h"

namespace Pipstone {

class AccountTest : public OnlineTest {
protected:
    using enum AnonymousLoginResult;

    /// What the home screen does.
    AnonymousLoginResult SignInAndMerge()
    {
        const AnonymousLoginResult result = SignIn();
        if (result == SuccessRegistration) {
            Player::OnRegistered();
        }
        Await(Player::Initialize());
        return result;
    }

    /// A friend starts the game with an invitation of the account signed in, which earns it a reward.
    void InviteAFriend()
    {
        const FunctionResult invitation = Await(GenInvitationFunction::GenInvitation(FirebaseAuth::CurrentUserId()));
        ASSERT_TRUE(invitation.Ok);
        WirePeer(m_Server.Port()).Call("POST /useInvitation?id=" + invitation.Body);
    }

    UserInfoData ServerCopy() { return FromJson<UserInfoData>(Await(GetUserInfoFunction::GetUserInfo()).Body); }

    static void WinOnline()
    {
        GameEndedEvent ended;
        ended.PlayerWon = true;
        ended.MatchType = MatchType::RemoteRandom;
        Player::RegisterGameEnd(ended);
    }

    /// Gives the passphrases one after another, and then cancels.
    FacebookManager::Dialog DialogGiving(std::deque<std::string> passphrases, std::string name = "Ada")
    {
        auto left = std::make_shared<std::deque<std::string>>(std::move(passphrases));
        return [this, left, name = std::move(name)](std::string refusal) -> Task<std::optional<SocialCredentials>> {
            m_Refusals.push_back(std::move(refusal));
            if (left->empty()) {
                co_return std::nullopt;
            }
            const SocialCredentials credentials{.Name = name, .Passphrase = left->front()};
            left->pop_front();
            co_return credentials;
        };
    }

    AuthenticationResultType LogInSocially(std::deque<std::string> passphrases, std::string name = "Ada")
    {
        return Await(Player::SignInSocially(DialogGiving(std::move(passphrases), std::move(name))));
    }

    /// Uploads the pending changes to a server that takes them and never answers. Gives the report as it went.
    std::string LoseAnUpload()
    {
        ScriptedHttpServer silent;
        silent.Script("/reportData", {{.Status = ScriptedReply::Silence}});
        Settings::Set("FunctionsUrl", silent.Url());
        EXPECT_FALSE(Await(Player::ProcessPendingData()));
        Settings::Set("FunctionsUrl", m_Server.Url());
        return PercentDecode(silent.TakeRequests().at(0).Body.substr(std::strlen("data=")));
    }

    int VictoriesOnServer()
    {
        return Json::parse(Await(GetUserInfoFunction::GetUserInfo()).Body).at("Victories").get<int>();
    }

    std::vector<std::string> m_Refusals;
};

/// A player with a social account beside the device's own, as the profile screen signs in and out of it.
class BetweenAccountsTest : public AccountTest {
protected:
    BetweenAccountsTest()
    {
        SignInAndMerge();
        m_Device = FirebaseAuth::CurrentUserId();
    }

    /// As the profile screen does.
    void SignInSocially(std::string name = "Ada")
    {
        ASSERT_EQ(Await(Player::LogInSocially(DialogGiving({"long enough"}, std::move(name)))), AccountChange::Done);
        ASSERT_TRUE(FacebookManager::IsUserLogged());
    }

    /// Signs out of the social account without sending anything first, and back to the device's account.
    void SignOutWithoutUploading()
    {
        FacebookManager::Logout();
        ASSERT_EQ(SignIn(), SuccessLogin);
        Await(Player::Initialize());
    }

    /// Collects what is handed out to the signed-in account, as the game does, and gives the worth of what was kept:
    /// the coins of gifts, or the number of rewards. With `Lost` the calls that confirm never reach the server; with
    /// `Unanswered` they do, and their answers are lost.
    enum class Confirmations { Arrive, Lost, Unanswered };
    int Collect(HandoutKind kind, Confirmations confirmations = Confirmations::Arrive)
    {
        if (kind == HandoutKind::CoinGift) {
            return CollectWith<CloudMessaging::Message>(
                kind, confirmations, &Handouts::FetchGifts, [](const CloudMessaging::Message& message) {
                    return ParseNumber(*message.Data.Find("givecoins")).value_or(0);
                });
        }
        return CollectWith<UserRewardItem>(kind, confirmations, &Handouts::FetchRewards,
                                           [](const UserRewardItem&) { return 1; });
    }
    /// Gives the signed-in account one handout of that kind, and its worth as `Collect` counts it.
    int Give(HandoutKind kind)
    {
        if (kind == HandoutKind::CoinGift) {
            EXPECT_TRUE(m_Server.GiveCoins(FirebaseAuth::CurrentUserId(), 500));
            return 500;
        }
        InviteAFriend();
        return 1;
    }
    int CollectGifts(Confirmations confirmations = Confirmations::Arrive)
    {
        return Collect(HandoutKind::CoinGift, confirmations);
    }

    template <class Item>
    int CollectWith(HandoutKind kind, Confirmations confirmations, Handouts::Fetch<Item> fetch,
                    std::function<int(const Item&)> worth)
    {
        const Handouts::Fetch<Item> lossy =
            [confirmations, fetch](std::string account, std::vector<std::string> received,
                                   std::vector<std::string> asked) -> Task<std::optional<HandedOut<Item>>> {
            if (confirmations == Confirmations::Arrive || received.empty()) {
                co_return co_await fetch(std::move(account), std::move(received), std::move(asked));
            }
            if (confirmations == Confirmations::Unanswered) {
                co_await fetch(std::move(account), std::move(received), std::move(asked));
            }
            co_return std::nullopt;
        };
        int kept = 0;
        Await(Handouts::Collect<Item>(kind, FirebaseAuth::CurrentUserId(), lossy,
                                      [&](const Item& item) { kept += worth(item); }));
        return kept;
    }

    /// The coins of the account's copy on the server, read as an operator would, whoever is signed in.
    int CoinsOnServerOf(const std::string& account) const
    {
        const std::string profile =
            ServerFile(m_Server.DataFolder()).Text("SELECT profile FROM profiles WHERE account = ?", {account});
        return profile.empty() ? -1 : ParseJson(profile).value().at("Coins").get<int>();
    }

    std::string m_Device;
};

} // namespace Pipstone
