/*
 * Follows links and pushed coin gifts from their arrival to the events that the home screen hears.
 * Links that come before FirebaseBridge::OnMenuOpened are held back, and the call itself returns
 * the one that waited; later links are sent out as events. Gifts are taken from the server after
 * the menu opens, provided that Hawk::HasSeenPush is set. A gift with an identifier becomes a debt
 * in the save and is confirmed to the server, while one without is delivered like a link.
 */
#include "base/EnumNames.h"
#include "config/Hawk.h"
#include "platform/DynamicLinks.h"
#include "platform/SingleInstance.h"
#include "profile/Player.h"
#include "profile/rewards/Handouts.h"
#include "profile/rewards/OwedRewards.h"
#include "shell/events/GlobalEvents.h"
#include "shell/startup/DataFolderClaim.h"
#include "support/EventRecorder.h"
#include "support/OnlineTest.h"
#include "support/ScriptedHttpServer.h"

namespace Pipstone {
namespace {

using namespace testing;

class LinksTest : public OnlineTest {
protected:
    /// The owed gifts and then the links that the home screen is told of in the next second.
    static std::vector<std::string> Delivered()
    {
        // The recorder has to exist before the step, as it is what collects the events of that
        // second. Gifts are listed before links, whatever order they came in.
        const EventRecorder events;
        Step(1s);
        std::vector<std::string> links;
        for (const OnCoinGiftsKept& gifts : events.Heard<OnCoinGiftsKept>()) {
            links.push_back("Owed " + std::to_string(gifts.Coins));
        }
        for (const OnDynamicLinkReceived& link : events.Heard<OnDynamicLinkReceived>()) {
            links.push_back(EnumName(link.Params.Type) + " " + link.Params.Value);
        }
        return links;
    }
};

TEST_F(LinksTest, OnlyWellFormedLinksOfOursAreDelivered)
{
    FirebaseBridge::OnMenuOpened();
    const std::string offer = FirebaseBridge::FirebaseUriPrefix() + "Offer=500/x";
    // The key may be in any case, and the value ends at "?" or "/", so the offer gives 500. A key
    // without a value, a second "=", a longer host name and our prefix in the middle of another
    // address are all refused. The offer is opened twice and delivered once.
    for (const std::string& url :
         std::vector<std::string>{"pipstone://link/ROOM=AB12C", "pipstone://link/invite=xyz?from=mail",
                                  "pipstone://link/room", "pipstone://link/room=a=b", "pipstone://link.evil/room=A",
                                  "https://evil.example/?pipstone://link/room=A", "", offer, offer}) {
        DynamicLinks::Open(url);
    }
    EXPECT_THAT(Delivered(), ElementsAre("PrivateRoom AB12C", "InvitedFriend xyz", "AwardCoins 500"));
}

TEST_F(LinksTest, TheLatestEarlyLinkWaitsForTheMenu)
{
    DynamicLinks::Open("pipstone://link/room=FIRST");
    DynamicLinks::Open("pipstone://link/room=LATER");
    EXPECT_THAT(Delivered(), IsEmpty());
    // The later link has replaced the first. The call hands it over, so the second call finds
    // nothing.
    EXPECT_EQ(FirebaseBridge::OnMenuOpened().value().Value, "LATER");
    EXPECT_FALSE(FirebaseBridge::OnMenuOpened());
}

TEST_F(LinksTest, ASecondStartHandsItsShortLinkToTheFirst)
{
    SignIn();
    FirebaseBridge::OnMenuOpened();
    const std::string link = Await(DynamicLinks::GetShortLinkAsync("pipstone://link/room=AB2CD")).value();
    {
        // While this object lives, the claim below counts as a second start: it passes its link on
        // and gets no claim. Once the block ends, the claim after it succeeds.
        const SingleInstance first;
        EXPECT_TRUE(first.IsFirst());
        EXPECT_EQ(ClaimDataFolder(link), nullptr);
        EXPECT_THAT(Delivered(), ElementsAre("PrivateRoom AB2CD"));
        EXPECT_THAT(Delivered(), IsEmpty());
    }
    EXPECT_NE(ClaimDataFolder(std::nullopt), nullptr);
}

TEST_F(LinksTest, PushedCoinsArriveInEveryRunOnceThePlayerHasBeenAsked)
{
    SignIn();
    Await(Player::Initialize());
    ASSERT_TRUE(m_Server.GiveCoins(FirebaseAuth::CurrentUserId(), 500));
    FirebaseBridge::OnMenuOpened();
    // HasSeenPush is not yet set, so the coins stay with the server and can still come in the next
    // run.
    EXPECT_THAT(Delivered(), IsEmpty());

    RestartOn(m_Server);
    Hawk::HasSeenPush() = true;
    FirebaseBridge::OnMenuOpened();
    EXPECT_THAT(Delivered(), ElementsAre("Owed 500"));
}

TEST_F(LinksTest, AGiftIsOwedFromItsArrivalAndComesOnceUntilTheServerHasItsConfirmation)
{
    Hawk::Initialize(RemoteFetch::No);
    SignIn();
    Await(Player::Initialize());
    // A gift that waits for its confirmation, one from an older server that hands each out once, and then the first
    // again, as from a server that has not heard the confirmation.
    ScriptedHttpServer push;
    const std::string gift = R"({"id":"g1","data":{"givecoins":"500"}})";
    push.Script("/push/take", {{.Body = R"({"messages":[)" + gift + R"(,{"data":{"givecoins":"300"}}]})"},
                               {.Body = R"({"messages":[)" + gift + "]}"},
                               {.Body = R"({"messages":[]})"}});
    Settings::Set("PushUrl", push.Url() + "/push/take");
    Hawk::HasSeenPush() = true;
    FirebaseBridge::OnMenuOpened();
    // The second answer repeats g1, yet 500 is owed once. The gift of 300 has no identifier to
    // remember, so it goes straight to the screen.
    EXPECT_THAT(Delivered(), ElementsAre("Owed 500", "AwardCoins 300"));
    const auto queries = [&] {
        std::vector<std::string> seen;
        for (const ReceivedRequest& request : push.TakeRequests()) {
            seen.push_back(request.Query);
        }
        return seen;
    };
    // The first query is empty-handed and the second confirms g1. The answer to that still lists
    // g1, so its receipt must be kept for the next run.
    EXPECT_THAT(queries(), ElementsAre("received=&settled=", "received=g1&settled="));

    // Only the gift that the server keeps is owed before its screen shows, and that survives a kill.
    Restart();
    Hawk::Initialize(RemoteFetch::No);
    EXPECT_THAT(SavedReceipts(HandoutKind::CoinGift), ElementsAre("g1"));
    // Read before paying, so that the check sees the debt alone: 500 and not 800. The services
    // start later, which means that the save is enough to pay from.
    const int coins = Player::Coins();
    OwedRewards::PayAll();
    EXPECT_EQ(Player::Coins(), coins + 500);
    StartServices(m_Server);
    Settings::Set("PushUrl", push.Url() + "/push/take");
    SignIn();
    Await(Player::Initialize());
    FirebaseBridge::OnMenuOpened();
    EXPECT_THAT(Delivered(), IsEmpty());
    // The new run confirms g1 once more. This time the answer no longer lists it, so the receipt
    // can go.
    EXPECT_THAT(queries(), ElementsAre("received=g1&settled="));
    EXPECT_THAT(SavedReceipts(HandoutKind::CoinGift), IsEmpty());
}

} // namespace
} // namespace Pipstone
