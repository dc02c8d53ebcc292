/*
 * Checks when and how a faker answers chat messages, thrown projectiles and draws. Each test gives
 * the shared ChatProfile its own table of reactions and starts a match, then sends events and
 * collects the faker's replies. Reactions are looked up by the state of the match and by what was
 * received, and then held back by time limits and chance. Replies add up over all the matches of a
 * test, so the later counts include the earlier ones.
 */
#include "base/EnumNames.h"
#include "base/PerRun.h"
#include "config/Hawk.h"
#include "match/opponents/ChatProfile.h"
#include "support/MatchTest.h"

namespace Pipstone {

namespace {

using enum BoardPlayerType;
using enum ChatMessageType;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int LocalStarts = 12345;

} // namespace

class ChatTest : public MatchTest {
protected:
    static void StartMatch(ChatReactions reactions, EAdvType advType = EAdvType::Faker)
    {
        // Set before the match begins, so that its very first event already meets these reactions.
        PerRun<ChatProfile>().SetReactions(std::move(reactions));
        Store().InitializeWithParams(OnlineMatch(MatchType::RemoteRandom, advType, LocalStarts));
    }

    static ChatReactions Greeting(int minReactionSec, int minDelaySec)
    {
        // The single rule answers a hello with a good luck and sits in the table for a tied match.
        // The two delays are separate: one belongs to this rule, the other to the faker as a
        // whole.
        const ReactionData rule{.MinDelaySec = minDelaySec, .Reactions = {Text_GoodLuck}};
        return {.MinReactionSec = minReactionSec,
                .ReactionDictionary = {{MatchEvaluationState::Tied, {{Text_Hello, rule}}}}};
    }

    static void Say(ChatMessageType message)
    {
        Dispatcher::Dispatch(GameOnSendChatMsg{.ChatMessage = message});
        // Leaves time for the reply, which does not come at once.
        Step(6.1s);
    }

    std::vector<ChatMessageType> Answers() const
    {
        std::vector<ChatMessageType> answers;
        for (const GameAdvInformChat& chat : Heard<GameAdvInformChat>()) {
            answers.push_back(chat.ChatMessage);
        }
        return answers;
    }
};

TEST_F(ChatTest, OnlyAFakerChatsAndOnlyWhileChatIsOn)
{
    StartMatch(Greeting(0, 0));
    Hawk::ToggleChatDisabled(true);
    Say(Text_Hello);
    Hawk::ToggleChatDisabled(false);
    // Chat is on again here, so only the kind of opponent can keep it silent.
    StartMatch(Greeting(0, 0), EAdvType::Ai);
    Say(Text_Hello);
    EXPECT_THAT(Answers(), IsEmpty());
}

TEST_F(ChatTest, ReactionsKeepTheirDistanceAndSomeComeOnceARound)
{
    StartMatch(Greeting(10, 0));
    // The second hello comes within ten seconds of the first answer and is ignored. Skipping ten
    // seconds lets the third one through.
    for (const std::size_t expected : {1U, 1U, 2U}) {
        Clock::Skip(expected == 2 ? 10s : 0s);
        Say(Text_Hello);
        EXPECT_EQ(Answers().size(), expected);
    }

    StartMatch(Greeting(0, ReactionData::OncePerRound));
    Say(Text_Hello);
    Say(Text_Hello);
    // Two replies from the first match and one from this round, although hello was said twice.
    EXPECT_EQ(Answers().size(), 3U);
}

TEST_F(ChatTest, AHeavyLossFallsBackOnTheMilderTables)
{
    ChatReactions reactions = Greeting(0, 0);
    reactions.ReactionDictionary[MatchEvaluationState::Losing][Text_Wow] = {.Reactions = {Emoji_Crying}};
    StartMatch(reactions);
    // The match is still tied, so the reaction in the losing table must not be used.
    Say(Text_Wow);
    EXPECT_THAT(Answers(), IsEmpty());

    // This state has no table of its own: the first message is answered from the losing table, and
    // the second, missing there, from the tied one.
    const Board board({.Player2 = BoardPlayer(Player2, 0, 50)});
    PerRun<ChatProfile>().Initialize(board, 1);
    PerRun<ChatProfile>().OnPlayerMoved(board, Player1);
    Say(Text_Wow);
    Say(Text_Hello);
    EXPECT_THAT(Answers(), ElementsAre(Emoji_Crying, Text_GoodLuck));
}

TEST_F(ChatTest, AProjectileIsThrownBackWhenNoMessageIsChosen)
{
    // A chance of 0 rules the message out, which leaves the projectile as the only possible reply.
    const ReactionData rule{.Reactions = {Emoji_Angry}, .Projectiles = {ProjectileType::Egg}, .CurrentChance = 0};
    StartMatch({.OnProjectileReaction = {{ProjectileType::Tomato, rule}}});
    Dispatcher::Dispatch(GameOnMainPlayerThrowProjectile{.Type = ProjectileType::Tomato});
    Step(6.1s);
    EXPECT_EQ(Heard<GameOnAdvThrowProjectile>().at(0).Type, ProjectileType::Egg);
}

TEST_F(ChatTest, DrawsAreCountedForWhoeverDrewUntilThePlayerFallsSilent)
{
    const ChatReactions reactions{.MinReactionSec = 0, .OnDrawReaction = {{Player1, {.Reactions = {Text_Oops}}}}};
    // Starts a new match each time, so no draw is carried over. The draw alone brings no reply;
    // the move that follows it is what prompts one.
    const auto moveAfterDrawBy = [&](BoardPlayerType drawer, Seconds silence) {
        StartMatch(reactions);
        Clock::Skip(silence);
        Dispatcher::Dispatch(GameEndDraw{.PlayerType = drawer, .Bone = {6, 4}});
        Dispatcher::Dispatch(GameOnBeginMove{.Bone = {6, 6}, .PlayerType = Player1});
        Step(6.1s);
    };
    // Player2's draw has no rule, and 181 seconds of silence stop the reply to the other. Only the
    // third case meets both conditions.
    moveAfterDrawBy(Player2, 0s);
    moveAfterDrawBy(Player1, 181s);
    EXPECT_THAT(Answers(), IsEmpty());
    moveAfterDrawBy(Player1, 0s);
    EXPECT_THAT(Answers(), ElementsAre(Text_Oops));
}

TEST_F(ChatTest, TheShippedProfileCanAnswerEveryMessage)
{
    ChatReactions shipped = ChatReactions::Load();
    // The tied table is the last one that a lookup falls back on, so a message without a reaction
    // here could go unanswered.
    for (const ChatMessageType message : EnumValues<ChatMessageType>()) {
        EXPECT_FALSE(shipped.ReactionDictionary[MatchEvaluationState::Tied][message].Reactions.empty());
    }
}

} // namespace Pipstone
