/*
 * Plays matches in the started game through its real screens, with taps, drags and steps of time,
 * and compares what the screen shows with the store and the player's statistics. A test deals a
 * fresh match from a seed or opens the game screen on a saved board, waits until the local player
 * may act, and then makes gestures or dispatches events. The board, the screen stack and the
 * statistics are reached through static access, so a condition can look them up afresh at each
 * step.
 */
#include "base/Random.h"
#include "config/Hawk.h"
#include "drive/TablePlayer.h"
#include "engine/Display.h"
#include "engine/FrameLoop.h"
#include "framework/navigation/NavigationStore.h"
#include "framework/navigation/UIScreen.h"
#include "match/events/GameEvents.h"
#include "match/store/DominoStore.h"
#include "match/store/GameState.h"
#include "platform/Reachability.h"
#include "profile/Player.h"
#include "profile/missions/MissionManager.h"
#include "support/Boards.h"
#include "support/StartedGameTest.h"
#include "table/Factory.h"
#include "table/hands/MainPlayerPanel.h"

#include <ranges>

namespace Pipstone {
namespace {

using enum BoardPlayerType;

class TableTest : public StartedGameTest {
protected:
    static DominoStore& Store() { return *DominoStore::Instance(); }

    // A local match gets the Ai opponent and any other type the Faker. The target of 50 points is
    // what the tests below count on when they work out who has won.
    static GameParams Match(DominoMode mode, int seed, MatchType type = MatchType::LocalSingle)
    {
        return {.MatchType = type,
                .DominoMode = mode,
                .AdvType = type == MatchType::LocalSingle ? EAdvType::Ai : EAdvType::Faker,
                .MatchParams =
                    MatchParams{.IsPlayer1 = true, .P2Name = "Rival", .MaxScore = 50, .TurnMaxTime = 20, .Seed = seed}};
    }

    static void Deal(const GameParams& params)
    {
        Hawk::RegisterSeenRules(params.DominoMode);
        Open(ScreenID::Game, params);
    }

    // Checks the condition before each moment, so one that already holds plays nothing. The limit
    // of 4000 moments turns a match that hangs into a failed test instead of an endless one.
    static bool PlaysUntil(const std::function<bool()>& condition, PlayStyle style = PlayStyle::Taps)
    {
        for (int moment = 0; moment < 4000 && !condition(); ++moment) {
            PlayAMoment(style);
        }
        return condition();
    }

    // Holds as soon as the screen is the active one, which may be before it has fully opened. A
    // test that goes on to tap something there waits with `Reaches` as well. The screen is
    // captured by value, so the condition may outlive this call.
    static std::function<bool()> OnScreen(ScreenID screen)
    {
        return [screen] { return NavigationStore::Instance()->IsScreenActive(screen); };
    }

    /// Waits until a bone of the hand can be played, and gives its place.
    static Vec2 PlayableBone()
    {
        // All three are needed: the turn is the local player's, the opponent is ready, and some
        // bone fits. In a draw game the automatic player may have to make other moves before that
        // is so.
        EXPECT_TRUE(PlaysUntil([] {
            return Store().AwaitsAction(Player1) && Store().AdversaryReady() && !Store().Board().ValidMoves().empty();
        }));
        Step(0.3s);
        // Asks for the next gesture without making it. Its starting point is the bone, which the
        // caller can then tap, drag or hold as the test needs.
        return NextGesture(Puppeteer::VisibleObjects(), PlayStyle::Taps).value().From;
    }
};

class WholeMatchTest : public TableTest, public testing::WithParamInterface<std::tuple<DominoMode, PlayStyle, int>> {};

TEST_P(WholeMatchTest, ReachesItsResultsAndIsCountedOnce)
{
    const auto [mode, style, seed] = GetParam();
    Random::Seed(seed);
    // The style is added to the seed so that taps and drags do not replay the same match: for seed
    // 2 the sum starts from 15838.
    GameParams params = Match(mode, (seed * 7919) + static_cast<int>(style));
    // One seed of the draw game, in both styles, also covers the fast mode.
    params.FastMode = mode == DominoMode::Draw && seed == 1;
    Deal(params);
    ASSERT_TRUE(PlaysUntil(OnScreen(ScreenID::NoBetGameResults), style)) << Store().Board().LogBoardActions();
    EXPECT_GE(Store().Board().PlayerOf(Store().Winner()).TotalScore(), 50);
    EXPECT_EQ(Player::TotalGames(), 1);
    // Every round once, the last one too, and a won one wherever victories are shown.
    EXPECT_EQ(Player::TotalRounds(), Store().RoundScore().Round);
    // The same number of victories has to come out of three places: the store, the lasting
    // statistics and the label on the results screen.
    EXPECT_EQ(Player::GlobalStats().RoundsWon, Store().Player1().Victories());
    EXPECT_EQ(TextOf("RoundsWonValueLabel"), std::to_string(Store().Player1().Victories()));
}

// Range leaves out its end, so the seeds are 1 to 4. Three modes, two styles and four seeds make
// 24 matches.
INSTANTIATE_TEST_SUITE_P(Table, WholeMatchTest,
                         testing::Combine(testing::Values(DominoMode::Draw, DominoMode::Block, DominoMode::AllFives),
                                          testing::Values(PlayStyle::Taps, PlayStyle::Drags), testing::Range(1, 5)));

TEST_F(TableTest, ADragThatGoesAstrayOrTakesTooLongPlaysNothing)
{
    Deal(Match(DominoMode::Block, 5));
    const Vec2 bone = PlayableBone();
    const int laid = Store().Board().Line().Count();

    // Three ways to fail follow: a drop away from the line, a drop beyond the left edge, and a
    // bone held for longer than the time limit. The last one is released in the same place as the
    // good drag at the end, so the delay alone can be what stops it.
    Puppeteer::Drag(bone, {540, 100});
    Puppeteer::Drag(bone, {-300, 900});
    Puppeteer::Press(bone);
    Puppeteer::MoveTo({540, 900});
    Step(Seconds(Hawk::MatchConfig().DragTimeoutSec + 1));
    Puppeteer::Release({540, 900});
    Step(1s);
    EXPECT_EQ(Store().Board().Line().Count(), laid);

    // The same bone from the same spot now plays. This shows that the failed drags put it back and
    // that it was playable all along.
    Puppeteer::Drag(bone, {540, 900});
    EXPECT_EQ(Store().Board().Line().Count(), laid + 1);
}

/// Names of the hand's bones on the screen, in hand order.
std::vector<std::string> ShownHand()
{
    std::vector<std::string> names;
    for (const VisibleObject& object : Puppeteer::VisibleObjects()) {
        // The object named just "Hand" holds the bones and is not one of them.
        if (object.Name.starts_with("Hand") && object.Name != "Hand") {
            names.push_back(object.Name);
        }
    }
    return names;
}

// The same names, made from the store's hand. Comparing the two lists checks the order of the
// bones as well as which ones are there.
std::vector<std::string> ModelHand()
{
    std::vector<std::string> names;
    for (const Bone bone : DominoStore::Instance()->Player1().BoneList()) {
        names.push_back("Hand" + bone.Definition().Code());
    }
    return names;
}

class StrayBoneTest : public TableTest, public testing::WithParamInterface<PlayStyle> {};

TEST_P(StrayBoneTest, AHandThatHasGoneWrongIsDrawnAgainFromTheBoard)
{
    Deal(Match(DominoMode::Draw, 3));
    PlayableBone();
    const int laid = Store().Board().Line().Count();
    // The stray bone has to fit the line, or the board could turn it down for that reason alone
    // and the test would prove nothing about the missing bone. Before anything is laid there are
    // no ends, and any bone fits.
    const auto fits = [](Bone bone) {
        const auto& ends = Store().Board().BoneEndings();
        return ends.empty() ||
               std::ranges::any_of(ends, [bone](const BoneEnding& end) { return bone.CanConnect(end.Value); });
    };
    const auto stray = std::ranges::find_if(Store().Board().Boneyard(), fits);
    ASSERT_NE(stray, Store().Board().Boneyard().end());

    // A picture of a bone that the player does not hold, as a lost event would leave behind.
    const Ref<MainPlayerPanel> panel =
        SceneObject::Layer(CanvasLayer::Screens)->Find("Hand")->GetComponentInParent<MainPlayerPanel>();
    // The event goes straight to the panel and not through the dispatcher, so the picture appears
    // while the store's hand stays as it was.
    panel->Refresh(GameEndDraw{.PlayerType = Player1, .Bone = *stray});
    Step(0.3s);
    const std::string strayName = "Hand" + stray->Definition().Code();
    ASSERT_EQ(ShownHand().back(), strayName);

    const auto objects = Puppeteer::VisibleObjects();
    const Vec2 place = std::ranges::find(objects, strayName, &VisibleObject::Name)->Centre();
    if (GetParam() == PlayStyle::Taps) {
        Puppeteer::Tap(place);
    } else {
        Puppeteer::Drag(place, {540, 900});
    }
    Step(0.3s);
    // Trying to play the stray must remove its picture and lay nothing.
    EXPECT_EQ(ShownHand(), ModelHand());
    EXPECT_EQ(Store().Board().Line().Count(), laid);

    // The redrawn hand has to work too, so a bone that is really held is played from it.
    Puppeteer::Drag(PlayableBone(), {540, 900});
    EXPECT_EQ(Store().Board().Line().Count(), laid + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, StrayBoneTest, testing::Values(PlayStyle::Taps, PlayStyle::Drags));

TEST_F(TableTest, ASlotHandedOutAgainWhileThePointerIsDownTakesNoTapFromThatPress)
{
    constexpr Vec2 Place{540, 960};
    int taps = 0;
    // Each slot lies at the same place and adds to the same counter, so a tap taken by any of them
    // would show.
    const auto makeSlot = [&taps, Place] {
        const Ref<UIBoneContainer> slot =
            UIBoneContainer::Make(SceneObject::Layer(CanvasLayer::Overlay), "Probe",
                                  {.OnSelection = [&taps](const Ref<UIBoneContainer>&) { ++taps; }});
        slot->Fill(Bone(6, 6), BoneFace::Up);
        slot->ToggleEnabled(true);
        slot->Object()->SetCanvasPosition(Place);
        return slot;
    };
    const Ref<UIBoneContainer> slot = makeSlot();
    Step(0.1s);
    // Proves first that a slot made this way does take taps. Otherwise the unchanged count at the
    // end would mean nothing.
    Puppeteer::Tap(Place);
    EXPECT_EQ(taps, 1);

    // The slot goes back to the pool between press and release. The release then finds it in use
    // again under the pointer, but the press belonged to its earlier use and must not complete a
    // tap.
    Puppeteer::Press(Place);
    Factory::Recycle(slot);
    // The pool hands out its oldest copy first, so take copies until this one comes back.
    bool reused = false;
    // The limit ends the search if the slot never comes back, and the assertion below then fails.
    for (int copy = 0; copy < 200 && !reused; ++copy) {
        reused = makeSlot() == slot;
    }
    ASSERT_TRUE(reused);
    Step(0.1s);
    Puppeteer::Release(Place);
    EXPECT_EQ(taps, 1);
}

TEST_F(TableTest, ChatBubblesLeaveTheBoneCountersInView)
{
    Hawk::ShowBoneCount() = true;
    Deal(Match(DominoMode::Draw, 5, MatchType::RemoteRandom));
    ASSERT_TRUE(StepUntil([] { return Store().AwaitsAction(Player1) && Store().AdversaryReady(); }));
    Tap("ChatButton");
    Tap("PhraseTab");
    Tap("Text_GoodLuck");
    // The local player's phrase was sent through the buttons. The opponent's comes as an event, so
    // that both bubbles are up at once.
    Dispatcher::Dispatch(GameAdvInformChat{.ChatMessage = ChatMessageType::Text_Wow});
    Step(0.5s);

    const std::vector<VisibleObject> shown = Puppeteer::VisibleObjects();
    // Gives a lazy view into `shown`, which therefore has to outlive it.
    const auto all = [&](std::string_view name) {
        return shown | std::views::filter([name](const VisibleObject& object) { return object.Name == name; });
    };
    // The phrase sits inside its bubble, 12 units from each edge.
    constexpr float Border = 12;
    int bubbles = 0;
    for (const VisibleObject& phrase : all("BubblePhrase")) {
        ++bubbles;
        for (const char* counter : {"BoneyardInfo", "BonesLabel"}) {
            for (const VisibleObject& pill : all(counter)) {
                // Two boxes are apart when one ends before the other begins on at least one axis.
                // A phrase at X 100 that is 200 wide has a bubble reaching to 312, so a counter to
                // its right must start at 312 or later.
                const bool apart = phrase.Corner.X + phrase.Size.X + Border <= pill.Corner.X ||
                                   pill.Corner.X + pill.Size.X <= phrase.Corner.X - Border ||
                                   phrase.Corner.Y + phrase.Size.Y + Border <= pill.Corner.Y ||
                                   pill.Corner.Y + pill.Size.Y <= phrase.Corner.Y - Border;
                EXPECT_TRUE(apart) << phrase.Text << " covers " << counter;
            }
        }
    }
    // Without these two counts the loops would pass when no bubble or no counter was on the screen
    // at all.
    EXPECT_EQ(bubbles, 2);
    EXPECT_EQ(std::ranges::distance(all("BoneyardInfo")) + std::ranges::distance(all("BonesLabel")), 2);
}

TEST_F(TableTest, TheRoundThatEndsAnAllFivesMatchShowsTheHandsItCountedAndIsCountedOnceEverywhere)
{
    struct Case {
        int Total;
        const char* OtherHand;
        bool ShowsHands;
        std::pair<std::string, std::string> Pips;
    };
    // Three rounds in, one of them won, the local player opens with the double five for 10 points. When the opponent
    // could still play, that move wins the match and the hands are put away; when nobody can, the hands are counted,
    // and the opponent's 14 pips win it.
    const Case cases[] = {{45, "53 44", false, {"-", "-"}}, {35, "33 44", true, {"3", "14"}}};
    // Puts a mission that counts rounds in the first place, so that its progress can be checked
    // beside the statistics.
    MissionManager::OverrideMission(0, MissionIdentifier::PLAY_ROUNDS);
    const auto handScore = [] {
        const Ref<SceneObject> line = NavigationStore::Instance()->ActiveScreen()->Object()->Find("HandScore");
        return std::pair(line->Field<std::string>("local"), line->Field<std::string>("opponent"));
    };
    int rounds = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.OtherHand);
        // The double five alone on the line counts 10. From 45 that makes 55 and ends the match at
        // once. From 35 it makes 45, still short of 50, so the second match hangs on the count: 1
        // + 2 = 3 pips against 3 + 3 + 4 + 4 = 14.
        const Board board = BoardWith({.DominoMode = DominoMode::AllFives,
                                       .MaxScore = 50,
                                       .Player1 = BoardPlayer(Player1, 1, test.Total),
                                       .Player2 = BoardPlayer(Player2, 2, 30)},
                                      "55 12", test.OtherHand);
        GameState saved{.MaxScore = 50, .DominoMode = DominoMode::AllFives};
        saved.SaveState(board, false, 3, 0);
        Open(ScreenID::Game, saved);
        ASSERT_TRUE(StepUntil([] { return Store().AwaitsAction(Player1) && Store().AdversaryReady(); }));
        Step(1s);
        Puppeteer::Tap("Hand55");
        ASSERT_TRUE(StepUntil(OnScreen(ScreenID::GameRoundStats)));
        Step(1s);
        EXPECT_EQ(Shows("BonePanel"), test.ShowsHands);
        ASSERT_TRUE(StepUntil([] { return Shows("StatsPanel"); }));
        EXPECT_EQ(handScore(), test.Pips);
        ASSERT_TRUE(PlaysUntil(OnScreen(ScreenID::NoBetGameResults)));

        ++rounds;
        EXPECT_EQ(Store().RoundScore().Winner, Player1);
        // The labels cover the whole match: one earlier victory and this one make 2, three earlier
        // rounds and this one make 4. The statistics below grow just by the round played here, so
        // they read 1 after the first case and 2 after the second.
        EXPECT_EQ(TextOf("RoundsWonValueLabel"), "2");
        EXPECT_EQ(TextOf("TotalRoundsValueLabel"), "4");
        EXPECT_EQ(std::tuple(Player::TotalRounds(), Player::FivesStats().RoundsPlayed, Player::GlobalStats().RoundsWon),
                  std::tuple(rounds, rounds, rounds));
        EXPECT_EQ(MissionManager::ActiveMissions().front()->GetProgress().Current, rounds);
        // Goes back to the home screen, so that the next case opens its own saved match from
        // there.
        Dispatcher::Dispatch(NavigateMainScreenEvent{});
        ASSERT_TRUE(Reaches(ScreenID::Main));
    }
}

TEST_F(TableTest, ARematchCountsOnlyItsOwnRounds)
{
    Deal(Match(DominoMode::Block, 23));
    ASSERT_TRUE(PlaysUntil(OnScreen(ScreenID::NoBetGameResults)));
    // Copied now, because the rematch replaces the store's numbers.
    const int firstRounds = Store().RoundScore().Round;
    const int firstWon = Store().Player1().Victories();
    ASSERT_TRUE(Reaches(ScreenID::NoBetGameResults));
    Tap("NewGameButton");
    ASSERT_TRUE(PlaysUntil(OnScreen(ScreenID::NoBetGameResults)));
    EXPECT_EQ(Player::TotalGames(), 2);
    // If the first match has 3 rounds and the second 4, the statistics must say 7. Should the
    // rematch carry on counting from the first, its own number would be 7 and this sum 10.
    EXPECT_EQ(Player::BlockStats().RoundsPlayed, firstRounds + Store().RoundScore().Round);
    EXPECT_EQ(Player::BlockStats().RoundsWon, firstWon + Store().Player1().Victories());
    EXPECT_EQ(TextOf("RoundsWonValueLabel"), std::to_string(Store().Player1().Victories()));
}

TEST_F(TableTest, AnIdlePlayerIsPlayedForUntilTheMatchIsOver)
{
    Reachability::Force(true);
    Deal(Match(DominoMode::Draw, 11, MatchType::RemoteRandom));
    // Time passes here without a single gesture, so the bones found among the local player's
    // played ones were laid on that player's behalf.
    ASSERT_TRUE(StepUntil([] { return Store().RoundFinished(); }, 15min));
    EXPECT_TRUE(Store().GameActive());
    EXPECT_FALSE(Store().Player1().PlayedBones().empty());
}

TEST_F(TableTest, TimeAwayLosesAnOnlineMatchButOnlyAfterARecordedPause)
{
    Deal(Match(DominoMode::Block, 5, MatchType::RemoteRandom));
    PlayableBone();
    for (const Seconds away : {3s, 30s}) {
        // Checked at the start of each pass, so the second pass also proves that 3 seconds away
        // did no harm. The 30 seconds that follow are what lose the match.
        EXPECT_TRUE(Store().GameActive());
        FrameLoop::SetPaused(true);
        // The clock goes on while the game is paused, which is how the time away builds up.
        Step(away);
        FrameLoop::SetPaused(false);
        Step(0.5s);
    }
    EXPECT_TRUE(Reaches(ScreenID::BetGameResults));
    EXPECT_EQ(Store().Winner(), Player2);
}

TEST_F(TableTest, AForcedEndClosesAnOpenSummaryBeforeTheResults)
{
    Deal(Match(DominoMode::Block, 5));
    Dispatcher::Dispatch(GameOverrideEndRound{.Win = true});
    ASSERT_TRUE(StepUntil(OnScreen(ScreenID::GameRoundStats)));
    // Sent while the round's summary is still open, the case in which two ways to the results
    // could meet.
    Dispatcher::Dispatch(GameForceEndGame{.Win = true});
    ASSERT_TRUE(Reaches(ScreenID::NoBetGameResults));
    EXPECT_EQ(NavigationStore::Instance()->CurrentStackIndex(), 2);
    // Leaves time for anything the closed summary might still have had waiting, which could count
    // the game a second time.
    Step(20s);
    EXPECT_EQ(Player::TotalGames(), 1);
}

TEST_F(TableTest, LeavingInMidFlightLeavesNothingBehindForTheNextMatch)
{
    Deal(Match(DominoMode::Draw, 5));
    // Nothing waits between this drag and the resignation, so the match is left while the move may
    // still be under way.
    Puppeteer::Drag(PlayableBone(), {540, 900});
    Dispatcher::Dispatch(GameResigned{});
    Dispatcher::Dispatch(NavigateMainScreenEvent{});
    ASSERT_TRUE(Reaches(ScreenID::Main));

    // The next match uses another mode and has to get through a whole round, which something left
    // over from the first could disturb.
    Deal(Match(DominoMode::AllFives, 6));
    EXPECT_TRUE(PlaysUntil(OnScreen(ScreenID::GameRoundStats)));
}

TEST_F(TableTest, AHandOfTwentyOneBonesShowsEachBoneApartAndPlaysTheOneThatFits)
{
    // The opponent held every six and opened with the double, so the local player drew the whole boneyard and
    // passed. The opponent's six-five now opens a way.
    Board board =
        BoardWith({}, "00 10 11 20 21 22 30 31 32 33 40 41 42 43 44 50 51 52 53 54 55", "66 65 64 63 62 61 60");
    // The local player gives up the first turn, so that the opponent opens. After each bone the
    // turn is passed by hand, and the two passes in a row are the opponent's change of turn and
    // the local player's own pass.
    board.PassTurn();
    Play(board, "66");
    board.PassTurn();
    board.PassTurn();
    // The line now ends in a six and a five. The local hand has no six, so the bones with a five
    // are the ones that can be played.
    Play(board, "65", 1);
    board.PassTurn();
    GameState saved{.MaxScore = 100};
    saved.SaveState(board, false, 0, 0);
    Open(ScreenID::Game, saved);
    ASSERT_TRUE(StepUntil([] { return Store().AwaitsAction(Player1) && Store().AdversaryReady(); }));
    ASSERT_EQ(Store().Player1().BoneList().size(), 21U);
    Step(1s);

    std::vector<VisibleObject> hand = Puppeteer::VisibleObjects();
    // Bone names are as long as "Hand66", which leaves out the holder "Hand" and other names that
    // merely begin the same way.
    std::erase_if(hand, [](const VisibleObject& object) {
        return !object.Name.starts_with("Hand") || object.Name.size() != std::string_view("Hand66").size();
    });
    ASSERT_EQ(hand.size(), 21U);
    const Vec2 canvas = Display::Size();
    for (const VisibleObject& bone : hand) {
        SCOPED_TRACE(bone.Name);
        EXPECT_GE(bone.Corner.X, 0);
        EXPECT_LE(bone.Corner.X + bone.Size.X, canvas.X);
        EXPECT_LE(bone.Corner.Y + bone.Size.Y, canvas.Y);
        for (const VisibleObject& other : hand) {
            const bool apart =
                bone.Corner.X + bone.Size.X <= other.Corner.X || other.Corner.X + other.Size.X <= bone.Corner.X ||
                bone.Corner.Y + bone.Size.Y <= other.Corner.Y || other.Corner.Y + other.Size.Y <= bone.Corner.Y;
            EXPECT_TRUE(&bone == &other || apart) << other.Name;
            // Bones drawn narrower than a touch target stand far enough apart to take touches from the gaps.
            if (other.Corner.Y == bone.Corner.Y && other.Corner.X > bone.Corner.X) {
                // Compares bones of the same row, each with those to its right. The distance of 84
                // is what the tap further down relies on.
                EXPECT_GE(other.Centre().X - bone.Centre().X, 84) << other.Name;
            }
        }
    }

    const auto shown = [&](Bone bone) {
        return std::ranges::find(hand, "Hand" + bone.Definition().Code(), &VisibleObject::Name);
    };
    for (const ValidMove& move : Store().Board().ValidMoves()) {
        EXPECT_TRUE(shown(move.Bone)->TakesInput) << move.Bone.ToString();
    }
    // Found in the list taken before the tap, so the place is the one where the bone was shown.
    const auto tapped = shown(Store().Board().ValidMoves().back().Bone);
    const int laid = Store().Board().Line().Count();
    // Neighbours in a row are at least 84 apart, so the middle between them is at least 42 from
    // the centre. A tap 41 to the side is still nearer to this bone and must play it.
    Puppeteer::Tap(tapped->Centre() + Vec2{41, 0});
    Step(1s);
    EXPECT_EQ(Store().Board().Line().Count(), laid + 1);
    EXPECT_EQ(Store().Player1().BoneList().size(), 20U);
}

/// The round ends as the local player's last bone (true) or the opponent's (false) is laid.
class EmptyHandTest : public TableTest, public testing::WithParamInterface<bool> {};

TEST_P(EmptyHandTest, AnEmptyHandShowsNoWordWhoeverEmptiedIt)
{
    const bool localEmpties = GetParam();
    const Board board =
        BoardWith({.DominoMode = DominoMode::Block}, localEmpties ? "66" : "66 00", localEmpties ? "65 11" : "65");
    GameState saved{.MaxScore = 100};
    saved.SaveState(board, false, 0, 0);
    Open(ScreenID::Game, saved);
    // This one tap is the local player's whole part in the round. Either it empties the hand, or
    // the opponent's answer ends the round.
    Puppeteer::Tap(PlayableBone());
    ASSERT_TRUE(StepUntil(OnScreen(ScreenID::GameRoundStats)));
    Step(1s);

    const std::vector<VisibleObject> shown = Puppeteer::VisibleObjects();
    // Searches the texts of all visible objects, so the word is found beside either hand.
    EXPECT_EQ(std::ranges::count(shown, "Pipstone", &VisibleObject::Text), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, EmptyHandTest, testing::Bool());

} // namespace
} // namespace Pipstone
