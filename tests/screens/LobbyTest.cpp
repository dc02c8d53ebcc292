/*
 * Drives the game's online entry screens the way a player does: a screen is opened with its
 * parameters, game time is stepped, named objects are tapped, and labels, coins and the match
 * store are then read. The first fixture has no server, and a test forces reachability on when it
 * needs a connection. The second fixture adds a server and signs in before each test, so that a
 * scripted peer can share a room with the game. Loops that open a screen go back to the main
 * screen at the end of each pass, because the next pass opens its screen afresh.
 */
#include "base/Text.h"
#include "config/Hawk.h"
#include "framework/localization/LocalizationManager.h"
#include "match/store/DominoStore.h"
#include "platform/Reachability.h"
#include "profile/LevelManager.h"
#include "profile/Player.h"
#include "screens/online/RoomCode.h"
#include "screens/online/SimulatedOpponent.h"
#include "support/StartedGameTest.h"
#include "support/TestServer.h"
#include "support/WirePeer.h"

#include <set>

namespace Pipstone {
namespace {

class LobbyTest : public StartedGameTest {
protected:
    // Only the date differs between callers, so the age of the offer decides what happens: one a
    // day old is turned down as no longer available, one made now seats Ada with seed 2941.
    static GameParams RematchOfferedAt(Ticks date)
    {
        return {.AdvType = EAdvType::Faker,
                .MatchParams =
                    MatchParams{.IsPlayer1 = true, .P2Name = "Ada", .MaxScore = 50, .TurnMaxTime = 30, .Seed = 2941},
                .FakerRematch = true,
                .FakerDateTicks = date};
    }
};

TEST_F(LobbyTest, OfflineItOffersARetryWhichSeatsASimulatedOpponentForOneStake)
{
    // Read before the lobby opens, so the last check sees the whole cost: exactly one MatchCost,
    // although a failed attempt came before the retry.
    const int coins = Player::Coins();
    Open(ScreenID::Lobby, Hawk::CreateParams(DominoMode::Block));
    Step(0.5s);
    EXPECT_THAT(TextOf("Message"), testing::StartsWith("Couldn't connect"));

    // The connection returns while the message is still up, so OkButton now leads on into a match.
    Reachability::Force(true);
    Tap("OkButton");
    ASSERT_TRUE(Reaches(ScreenID::Game));
    Step(1s);
    EXPECT_EQ(DominoStore::Instance()->AdvType(), EAdvType::Faker);
    EXPECT_EQ(DominoStore::Instance()->DominoMode(), DominoMode::Block);
    EXPECT_TRUE(DominoStore::Instance()->IsIntroMatch());
    EXPECT_EQ(Player::Coins(), coins - Hawk::MatchConfig().MatchCost);
}

TEST_F(LobbyTest, WhatAnEarlierOpeningWasWaitingForStartsNoMatch)
{
    Reachability::Force(true);
    const int coins = Player::Coins();
    Open(ScreenID::Lobby, Hawk::CreateParams(DominoMode::Draw));
    Step(1.5s);
    Puppeteer::PressBack();
    ASSERT_TRUE(Reaches(ScreenID::Main));

    // An offer a day old cannot start a match itself, so a match or a lost stake during these ten
    // seconds could only come from the search that was backed out of.
    Open(ScreenID::Lobby, RematchOfferedAt(Clock::LocalTicks() - TicksPerDay));
    Step(10s);
    EXPECT_THAT(TextOf("Message"), testing::HasSubstr("no longer available"));
    Tap("OkButton");
    EXPECT_TRUE(Reaches(ScreenID::Main));
    EXPECT_EQ(Player::Coins(), coins);
}

TEST_F(LobbyTest, AFreshRematchOfferSeatsTheSameOpponentAgain)
{
    Reachability::Force(true);
    Open(ScreenID::Lobby, RematchOfferedAt(Clock::LocalTicks()));
    ASSERT_TRUE(Reaches(ScreenID::Game));
    Step(1s);
    EXPECT_EQ(DominoStore::Instance()->P2Name(), "Ada");
    EXPECT_EQ(DominoStore::Instance()->Seed(), 2941);
    // Being on the game screen is not enough. The match must also run on until the store awaits a
    // move from the player's own seat.
    EXPECT_TRUE(StepUntil([] { return DominoStore::Instance()->AwaitsAction(BoardPlayerType::Player1); }));
}

TEST_F(LobbyTest, DrawnLevelsStayPositiveAndNearThePlayers)
{
    // The set drops duplicates and sorts, so one comparison covers both ends and every value
    // between. For level 3 the draws reach four levels up, to 7, but stop at 1 on the way down.
    std::set<int> levels;
    for (int draw = 0; draw < 200; ++draw) {
        levels.insert(SimulatedOpponent::GenP2Level(3));
    }
    EXPECT_THAT(levels, testing::ElementsAre(1, 2, 3, 4, 5, 6, 7));
}

TEST_F(LobbyTest, ARoomCodeOfTheWrongLengthIsRefusedAtOnce)
{
    // Six characters are one too many. The game is offline here, so a complaint about the length
    // also shows that the check comes before any attempt to connect.
    Open(ScreenID::JoinRoom, std::string("ABCDEF"));
    Step(0.5s);
    EXPECT_THAT(TextOf("Message"), testing::HasSubstr("5 characters"));
}

TEST_F(LobbyTest, AWholeSharedInvitationGivesItsCodeInEveryLanguage)
{
    const std::vector<std::string> invitations =
        LocalizationManager::Instance()->GetTextInEveryLanguage(LocalizationKeyEnum::SHARE_TEXT);
    ASSERT_EQ(invitations.size(), LocalizationManager::Instance()->GetSupportedLanguages().size());
    // The link fills the first numbered place of the text and the code the second, so swapping the
    // arguments would put the code where the link belongs.
    const auto invitation = [](const std::string& text, std::string link, std::string code) {
        return FormatNumbered(text, std::array{std::move(link), std::move(code)});
    };
    for (const std::string& text : invitations) {
        SCOPED_TRACE(text);
        // The link may have failed, and a messenger may have changed the spaces.
        for (const std::string link : {"https://play.example/l/K3y9AbCdE", ""}) {
            // Each space becomes a no-break space and a line break, and white space is added at
            // both ends, so the match cannot depend on the exact white space of the translated
            // text.
            const std::string pasted = "\n " + ReplaceAll(invitation(text, link, "K7PQR"), " ", "\u00a0\n") + " ";
            EXPECT_EQ(RoomCodeInInvitation(pasted, invitations), "K7PQR");
        }
        // A code of six characters gives nothing rather than its first five, and the five capitals
        // that end the link are not taken in its place.
        EXPECT_EQ(RoomCodeInInvitation(invitation(text, "https://play.example/l/ABCDE", "K7PQRS"), invitations),
                  std::nullopt);
        EXPECT_EQ(RoomCodeInInvitation(invitation(text, "", "K7PQR").substr(0, 12), invitations), std::nullopt);
    }
    // Five capitals that look like a code do not count unless the words around them are those of
    // an invitation.
    EXPECT_EQ(RoomCodeInInvitation("Meet me in room ABCDE", invitations), std::nullopt);
}

TEST_F(LobbyTest, ThePastedInvitationJoinsByItsCodeAndOtherTextIsRefused)
{
    const std::string invitation = "Lass uns Domino spielen! Komm mit dem Code K7PQR in meinen Pipstone-Raum oder "
                                   "öffne diesen Link: https://play.example/l/K3y9AbCdE";
    // Each pair holds the pasted text and the code that must end up in the field. An empty code
    // marks text that must be refused.
    for (const auto& [pasted, field] :
         {std::pair{invitation, std::string("K7PQR")}, {std::string("Let's play dominoes at seven"), std::string()}}) {
        SCOPED_TRACE(pasted);
        Open(ScreenID::JoinRoom);
        Step(0.5s);
        Puppeteer::Type(pasted);
        Tap("JoinButton");
        // Offline, a join that is sent fails to connect.
        ASSERT_TRUE(StepUntil([] { return Shows("Message"); }));
        // The complaint about the length is absent exactly when a code was expected: both sides
        // are true for the invitation and false for the other text.
        EXPECT_EQ(TextOf("Message").find("5 characters") == std::string::npos, !field.empty());
        if (!field.empty()) {
            EXPECT_EQ(TextOf("RoomIDField"), field);
        }
        Tap("OkButton");
        Dispatcher::Dispatch(NavigateMainScreenEvent{});
        ASSERT_TRUE(Reaches(ScreenID::Main));
    }
}

TEST_F(LobbyTest, TheInvitationRewardCannotBeLeftUntilItIsPaid)
{
    const int coins = Player::Coins();
    Open(ScreenID::InviteReward, 3);
    EXPECT_THAT(TextOf("RewardDescLabel"), testing::ContainsRegex("3 friends.*1500"));
    // Back is pressed before the coins are paid. The screen has to stay, as CloseButton is tapped
    // on it after the 1500 have arrived.
    Puppeteer::PressBack();
    Step(2.5s);
    EXPECT_EQ(Player::Coins(), coins + 1500);
    Tap("CloseButton");
    EXPECT_TRUE(Reaches(ScreenID::Main));
}

class RoomTest : public LobbyTest {
protected:
    // The body runs after m_Server has been built, so the server's address is already known here.
    RoomTest() { SignInOn(m_Server.Url()); }

    TestServer m_Server;
};

TEST_F(RoomTest, TheFriendSeesTheLevelThatThePlayerHasWhenTheRoomIsMadeOrJoined)
{
    for (const bool creates : {true, false}) {
        SCOPED_TRACE(creates ? "creates" : "joins");
        // A level gained a moment ago, which the server has not yet been told of.
        Player::AddExperience(LevelManager::GetExpForLevel(Player::Level() + 1) - Player::Experience());
        ASSERT_TRUE(Player::HasPendingData());
        WirePeer peer(m_Server.Port());
        std::string match;
        if (creates) {
            Open(ScreenID::CreateRoom);
            Step(0.5s);
            Tap("CreateButton");
            ASSERT_TRUE(StepUntil([] { return !TextOf("RoomIDLabel").empty(); }));
            peer.JoinRoom(TextOf("RoomIDLabel"));
            // The peer's seat is a path below the match. Cutting it at the last slash leaves the
            // match's own path, to which either player's seat can be added.
            match = peer.GameSeat().substr(0, peer.GameSeat().rfind('/'));
        } else {
            const std::string code = peer.Call("POST /createRoom?v=1&m=0");
            Open(ScreenID::JoinRoom, code);
            // The peer made this room, so the match appears only once the game has joined. An
            // answer of one character or none does not count as an ID.
            ASSERT_TRUE(StepUntil([&] { return peer.Read("Rooms/" + code + "/MatchID").size() > 1; }));
            match = "Matches/" + peer.Read("Rooms/" + code + "/MatchID");
        }
        // The player's seat depends on who made the room, so it is enough that one of the two
        // seats holds the new experience.
        EXPECT_THAT((std::array{peer.Read(match + "/Player1/XP"), peer.Read(match + "/Player2/XP")}),
                    testing::Contains(std::to_string(Player::Experience())));
        Dispatcher::Dispatch(NavigateMainScreenEvent{});
        ASSERT_TRUE(Reaches(ScreenID::Main));
    }
}

} // namespace
} // namespace Pipstone
