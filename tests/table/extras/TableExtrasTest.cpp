/*
 * Plays matches against the table's extras through their buttons: chat, thrown projectiles and the
 * wand. Start builds the extras before the match begins; after that a test taps objects by name,
 * dispatches the adversary's messages itself and lets time pass with Step. Results are read from
 * both ends, as what is visible on screen and as how many messages of a type have gone out so far.
 */
#include "config/Hawk.h"
#include "engine/Puppeteer.h"
#include "framework/essentials/AssetBundleManager.h"
#include "profile/Player.h"
#include "support/MatchTest.h"
#include "table/extras/PowerUpManager.h"

namespace Pipstone {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TableExtrasTest : public MatchTest {
protected:
    void Start(const GameParams& params)
    {
        m_Extras = SceneObject::Instantiate(UIAsset("table/TableExtras.qml"), SceneObject::Layer(CanvasLayer::Screens));
        Store().InitializeWithParams(params);
        ASSERT_TRUE(AwaitLocalTurn());
        StepFrames(2);
    }

    void StartOnline() { Start(OnlineMatch(MatchType::RemoteRandom, EAdvType::Ai, 7)); }

    // Wands are kept by Player and not by the match, so leftovers are used up one by one before
    // the wanted number is added.
    void StartWithWands(int count)
    {
        while (Player::RevealUses() > 0) {
            Player::OnRevealUsed();
        }
        Player::AddRevealUses(count);
        Start(LocalMatch(DominoMode::Draw, 7));
    }

    // Each tap also lets 0.3 seconds pass, and the tests' timing builds on that: twelve taps in a
    // row span 3.6 seconds.
    static void Tap(std::string_view name)
    {
        Puppeteer::Tap(name);
        Step(0.3s);
    }

    // Keeps the order in which the puppeteer lists objects, so an index can tell apart two bubbles
    // or splashes of the same name.
    static std::vector<VisibleObject> Shown(std::string_view name)
    {
        std::vector<VisibleObject> objects = Puppeteer::VisibleObjects();
        std::erase_if(objects, [name](const VisibleObject& object) { return object.Name != name; });
        return objects;
    }

    static bool Shows(std::string_view name) { return !Shown(name).empty(); }

    Ref<SceneObject> m_Extras;
};

TEST_F(TableExtrasTest, ChatBelongsToOnlineMatchesAndTheWandToLocalOnes)
{
    StartOnline();
    EXPECT_TRUE(Shows("ChatButton"));
    EXPECT_FALSE(Shows("WandButton"));

    Store().InitializeWithParams(LocalMatch(DominoMode::Draw, 7));
    StepFrames(2);
    EXPECT_FALSE(Shows("ChatButton"));
    EXPECT_TRUE(Shows("WandButton"));
}

TEST_F(TableExtrasTest, AMessageClosesThePanelAndBubblesStackNewestFirstUntilTheyExpire)
{
    StartOnline();
    Tap("ChatButton");
    Tap("PhraseTab");
    // A second tap on the open tab must leave the phrases showing, or the next tap has nothing to
    // hit.
    Tap("PhraseTab");
    Tap("Text_GoodLuck");
    EXPECT_FALSE(Shows("CloseChatButton"));
    ASSERT_EQ(Count<GameOnSendChatMsg>(), 1);

    Dispatcher::Dispatch(GameAdvInformChat{.ChatMessage = ChatMessageType::Text_Wow});
    // The value 10 must add no bubble: of these three messages only one phrase and one emoji are
    // expected on screen.
    Dispatcher::Dispatch(GameAdvInformChat{.ChatMessage = static_cast<ChatMessageType>(10)});
    Dispatcher::Dispatch(GameAdvInformChat{.ChatMessage = ChatMessageType::Emoji_Angry});
    Step(0.3s);
    const auto phrases = Shown("BubblePhrase");
    ASSERT_EQ(phrases.size(), 2);
    EXPECT_EQ(phrases[0].Text, "Good luck!");
    EXPECT_LT(phrases[0].Centre().X, phrases[1].Centre().X);
    ASSERT_EQ(Shown("BubbleEmoji").size(), 1);
    EXPECT_LT(Shown("BubbleEmoji")[0].Centre().Y, phrases[1].Centre().Y);

    Step(2.3s);
    EXPECT_FALSE(Shows("BubblePhrase") || Shows("BubbleEmoji"));
}

TEST_F(TableExtrasTest, WithChatOffNothingIsSentOrShownAndEachTryIsAnswered)
{
    StartOnline();
    Hawk::ChatDisabled() = true;
    Tap("ChatButton");
    Tap("Emoji_Crying");
    Tap("Emoji_Crying"); // Too soon after the first to count.
    Tap("Emoji_Crying");
    Tap("ThrowEgg");
    Dispatcher::Dispatch(GameAdvInformChat{});
    Step(0.3s);

    // The first and third emoji taps and the egg make three.
    EXPECT_EQ(Count<GameOnSendChatDisabled>(), 3);
    EXPECT_EQ(Count<GameOnSendChatMsg>() + Count<GameOnMainPlayerThrowProjectile>(), 0);
    EXPECT_FALSE(Shows("BubbleEmoji"));
}

TEST_F(TableExtrasTest, OnlyTheThrowerPaysAndEachProjectileHitsTheOtherPortrait)
{
    StartOnline();
    Player::UseCoins(Player::Coins());
    Player::AddCoins(100);
    Tap("ChatButton");
    Tap("ThrowTomato");
    EXPECT_EQ(Player::Coins(), 0);
    // One coin less than the tomato cost, so the egg is refused and makes no splash. The
    // adversary's rose does, yet takes nothing from these 99 coins.
    Player::AddCoins(99);
    Dispatcher::Dispatch(GameOnAdvThrowProjectile{.Type = ProjectileType::Rose});
    Tap("ThrowEgg");
    Step(0.9s);

    EXPECT_EQ(Player::Coins(), 99);
    const auto splashes = Shown("Splash");
    ASSERT_EQ(splashes.size(), 2);
    EXPECT_NEAR(splashes[0].Centre().X, 974, 1);
    EXPECT_NEAR(splashes[1].Centre().X, 106, 1);

    Dispatcher::Dispatch(GameOnAdvThrowProjectile{.Type = static_cast<ProjectileType>(3)});
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("out of range")));
    Dispatcher::Dispatch(GameResigned{});
    EXPECT_THAT(Shown("Splash"), IsEmpty());
}

TEST_F(TableExtrasTest, TheFirstWandExplainsItselfAndRevealsOnceHoweverOftenItIsTapped)
{
    StartWithWands(2);
    Tap("WandButton");
    Tap("WandTutorialButton");
    // These taps fall while the first reveal is still unanswered, so none of them may spend the
    // second wand.
    for (int tap = 0; tap < 12; ++tap) {
        Tap("WandButton");
    }
    Step(5s);
    EXPECT_EQ(Count<GameAdvReveal>(), 1);

    Dispatcher::Dispatch(GameAdvRevealResult{.Revealed = true});
    EXPECT_EQ(Shown("WandCount").at(0).Text, "1");

    Tap("WandButton");
    Step(3s);
    EXPECT_EQ(Count<GameAdvReveal>(), 2);
    // A reveal that shows nothing costs no wand: of the two, only the successful one was paid for.
    Dispatcher::Dispatch(GameAdvRevealResult{.Revealed = false});
    EXPECT_EQ(Player::RevealUses(), 1);
}

TEST_F(TableExtrasTest, ARewardedWandIsUsedAtOnceButNotOnANewDeal)
{
    Hawk::HasSeenWandTutorial() = true;
    StartWithWands(0);
    Tap("WandButton");
    ASSERT_TRUE(Shows("WandShopButton"));

    // Calls the reward handler directly, in place of watching an ad.
    m_Extras->Find("WandButton")->GetComponentInParent<PowerUpManager>()->OnAdRewardReceived();
    Step(4.2s);
    EXPECT_FALSE(Shows("WandShopButton"));
    EXPECT_EQ(Count<GameAdvReveal>(), 1);

    Dispatcher::Dispatch(GameAdvRevealResult{.Revealed = false});
    Tap("WandButton");
    // The new deal comes 0.3 seconds after the tap, before that reveal has gone out. The count
    // staying at 1 shows that the waiting reveal was dropped.
    Store().InitializeWithParams(LocalMatch(DominoMode::Draw, 8));
    Step(5s);
    EXPECT_EQ(Count<GameAdvReveal>(), 1);
}

} // namespace
} // namespace Pipstone
