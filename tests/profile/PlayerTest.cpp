/*
 * Drives the player's profile through its public calls and compares the result with what a restart
 * loads or with the JSON in the save file. One call can move several values, such as coins that
 * also advance an achievement and leave a pending amount, so the tests check these side by side.
 * The level curve, the achievement table and the name filter are also tested directly.
 */
#include "profile/Player.h"

#include "base/CheckValues.h"
#include "base/JsonValue.h"
#include "config/Hawk.h"
#include "framework/flux/Dispatcher.h"
#include "online/backend/CloudFunctions.h"
#include "platform/Settings.h"
#include "profile/LevelManager.h"
#include "profile/NameFilterData.h"
#include "profile/achievements/AchievementDatabase.h"
#include "shell/events/GlobalEvents.h"
#include "support/GameTest.h"

namespace Pipstone {
namespace {

using enum AchievementType;
using testing::ElementsAre;

constexpr int Most = std::numeric_limits<int>::max();
// Has no positive counterpart in an int: its magnitude is one more than Most, so negating it would
// overflow.
constexpr int Least = std::numeric_limits<int>::min();

class PlayerTest : public GameTest {
protected:
    static Json Saved() { return ParseJson(DynamicPersistentDataHelper::ReadFile("aoaulrh.dat")).value(); }

    // The file has to be in place before the restart, because the new run loads it.
    void RestartWith(const Json& save)
    {
        DynamicPersistentDataHelper::SaveFile(JsonText(save), "aoaulrh.dat");
        Restart();
    }

    // Six rounds by default keep a win clear of the achievements for short matches, so tests that
    // want those pass a smaller number.
    static void EndMatch(bool won, MatchType type = MatchType::LocalSingle, DominoMode mode = DominoMode::Draw,
                         int rounds = 6)
    {
        Player::RegisterGameEnd({.MatchType = type, .Mode = mode, .Rounds = rounds, .PlayerWon = won});
    }

    // An achievement without an entry is reported as locked at zero, so a test need not tell the
    // two apart.
    static std::pair<AchievementState, int> Progress(AchievementType type)
    {
        const PlayerAchievement* entry = Player::Achievements().Find(type);
        return entry ? std::pair(entry->State, entry->CurrentValue) : std::pair(AchievementState::Locked, 0);
    }
};

class NotificationCounter : public IStore {
public:
    NotificationCounter() { Dispatcher::RegisterStore(this); }
    int StoreID() const override { return 900; }
    void OnDispatch(const FluxEvent& action) override { Count += action.Is<ShowNotification>() ? 1 : 0; }

    int Count = 0;
};

TEST_F(PlayerTest, FirstStartWritesTheProfileWithoutItsPassword)
{
    const std::string name = Player::Name();
    EXPECT_FALSE(name.empty());

    const std::string stats =
        R"({"PlayedGames":0,"GamesWon":0,"GamesLost":0,"RoundsPlayed":0,"RoundsWon":0,"RoundsLost":0})";
    // Comparing the whole text fixes the names, their order and the defaults, and a password would
    // show up as an extra key.
    EXPECT_EQ(JsonText(Saved()),
              R"({"Name":")" + name + R"(","Country":")" + Player::Country() + R"(","Coins":1000,"PortraitID":1000,)" +
                  R"("HasChangedName":false,"BoneTheme":0,"BackgroundTheme":0,"RevealUses":0,"TourneyHearts":0,)" +
                  R"("Experience":0,"GlobalStats":)" + stats + R"(,"DrawStats":)" + stats + R"(,"BlockStats":)" +
                  stats + R"(,"FivesStats":)" + stats +
                  R"(,"UnlockedBones":[0],"UnlockedBackgrounds":[0],"UnlockedPortraits":[0,1],"PendingData":{)"
                  R"("_Coins":-1,"_Victories":0,"_UnlockedPortraits":[],"_UnlockedBones":[],"_UnlockedBackgrounds":[],)"
                  R"("_CSum":"","_Country":"","_Portrait":-1,"_Changed":false,"_GlobalStats":false,"_DrawStats":false,)"
                  R"("_BlockStats":false,"_FivesStats":false,"_RevealUses":-1,"_EarnedXp":-1},"PendingRewards":[],)"
                  R"("RewardReceipts":[],"GiftReceipts":[],)"
                  R"("Achievements":{"keys":[],"values":[]},"Account":"","Owner":0,"HeldForAccounts":[]})");

    const std::string password = Player::Password();
    // A negative balance gives way to the starting coins, and a password in the save is not taken
    // over.
    RestartWith({{"Coins", -1}, {"Password", "planted"}});
    EXPECT_EQ(Player::Password(), password);
    EXPECT_EQ(Player::Coins(), Hawk::StartingCoins());
}

TEST_F(PlayerTest, PasswordsAndCheckValuesNeverChange)
{
    EXPECT_EQ(Player::GeneratePassword("0123456789abcdef0123456789abcdef"), "tZR+2HF2yOW+1EZ2c");
    EXPECT_EQ(Player::GeneratePassword("").size(), 17U);
    EXPECT_EQ(CheckValues(Settings::Integer).OfScore(1, true, Most), "b01260663b5cefe2c92c53ece37729ef");
    // The server takes an upload only with this value, from the members that it reads of the form.
    const ReportData upload{.Coins = 1234,
                            .Victories = 5,
                            .Portraits = {0, 3},
                            .Backgrounds = {2},
                            .Bones = {1, 4, 7},
                            .ID = "00112233445566778899aabbccddeeff"};
    EXPECT_EQ(CheckValues(Settings::Integer).OfReport(CheckedReport::Of(upload, "an-account")),
              "603cb2f108057e99aba0ec0652ae0f277c79cf0bf646098f3fa4ec6a56d30e27");
}

TEST_F(PlayerTest, EveryChangeSurvivesARestart)
{
    // Each pair is a change and a check that runs after a restart, so the check sees what reached
    // the save. All run on one profile in this order, and later checks build on earlier changes:
    // 1000 coins and 5 make 1005, and the item bought for 5 brings them back to 1000.
    const std::vector<std::pair<std::function<void()>, std::function<bool()>>> changes{
        {[] { Player::OnNameChanged("Zoë"); }, [] { return Player::Name() == "Zoë"; }},
        {[] { Player::SetCountry("PT"); }, [] { return Player::Country() == "PT"; }},
        {[] { Player::SetPortrait(1); }, [] { return Player::PortraitID() == 1; }},
        {[] { Player::SetBoneTheme(2); }, [] { return Player::BoneTheme() == 2; }},
        {[] { Player::SetBackgroundTheme(3); }, [] { return Player::BackgroundTheme() == 3; }},
        {[] { Player::AddCoins(5); }, [] { return Player::Coins() == 1005 && Progress(EARN2000).second == 5; }},
        {[] { Player::AddRevealUses(4); }, [] { return Player::RevealUses() == 4; }},
        {[] { Player::AddExperience(300); }, [] { return Player::Level() == 7 && !Player::AddExperience(1); }},
        {[] { Player::RegisterRoundEnd({.Mode = DominoMode::Block}); },
         [] { return Player::BlockStats().RoundsLost == 1; }},
        {[] { EndMatch(true); }, [] { return Player::TotalWins() == 1; }},
        {[] { Player::UnlockItem({UnlockType::Bones, 4, 5}); },
         [] { return Player::UnlockedBones().back() == 4 && Player::Coins() == 1000; }},
    };
    for (std::size_t index = 0; index < changes.size(); ++index) {
        changes[index].first();
        Restart();
        EXPECT_TRUE(changes[index].second()) << "change " << index;
    }
}

TEST_F(PlayerTest, BalancesTakeMagnitudesAndNeverWrap)
{
    // The sign is dropped, so -50 adds 50 to the 1000, yet no achievement advances.
    Player::AddCoins(-50);
    EXPECT_EQ(Player::Coins(), 1050);
    EXPECT_TRUE(Player::Achievements().empty());
    // Spending 2000 of 1050 stops at zero, and so does using a reveal when there is none. Both
    // zeros are still recorded as pending, unlike the -1 of a new profile.
    Player::UseCoins(-2000);
    Player::OnRevealUsed();
    EXPECT_EQ(Saved()["PendingData"]["_Coins"], 0);
    EXPECT_EQ(Saved()["PendingData"]["_RevealUses"], 0);

    // The first amount fills each balance from zero to the top; the second must leave it there.
    for (const int amount : {Most, Least}) {
        Player::AddCoins(amount);
        Player::AddRevealUses(amount);
    }
    EXPECT_EQ(Player::Coins(), Most);
    EXPECT_EQ(Player::RevealUses(), Most);

    // A negative gain adds nothing here, unlike with coins: 0, 5 and 30 make the 35 below. The
    // result tells whether a level was gained, which happens on the way from 5 to 35.
    EXPECT_FALSE(Player::AddExperience(-5));
    EXPECT_FALSE(Player::AddExperience(5));
    EXPECT_TRUE(Player::AddExperience(30));
    EXPECT_EQ(Saved()["PendingData"]["_EarnedXp"], 35);
    EXPECT_TRUE(Player::AddExperience(Most));
    EXPECT_EQ(Player::Experience(), Most);

    // Level 250 is the last, so more experience there neither raises the level nor leaves anything
    // pending.
    RestartWith({{"Experience", LevelManager::GetExpForLevel(250)}});
    EXPECT_FALSE(Player::AddExperience(10));
    EXPECT_FALSE(Player::HasPendingData());
}

TEST_F(PlayerTest, LevelsInvertTheExperienceCurve)
{
    // A level runs from its own start to one below the next, so both ends must map back to it. The
    // curve has to go on to 251, although levels stop at 250.
    for (int level = 1; level <= 250; ++level) {
        const int start = LevelManager::GetExpForLevel(level);
        const int next = LevelManager::GetExpForLevel(level + 1);
        ASSERT_LT(start, next);
        ASSERT_EQ(LevelManager::GetLevelFromExp(start), level);
        ASSERT_EQ(LevelManager::GetLevelFromExp(next - 1), level);
    }
    EXPECT_EQ(LevelManager::GetLevelFromExp(0), 1);
    EXPECT_EQ(LevelManager::GetLevelFromExp(std::int64_t{1} << 40), 250);
    // A level starts at 20 and takes 30 more, so 35 is 15 of 30, or half.
    EXPECT_EQ(LevelManager::GetProgressText(20), "0/30");
    EXPECT_FLOAT_EQ(LevelManager::GetProgressForExp(35), 0.5F);
    EXPECT_FLOAT_EQ(LevelManager::GetProgressForExp(1e12), 1);
}

TEST_F(PlayerTest, MatchesCountByModeAndOnlyRandomOnlineWinsAreVictories)
{
    // A scrapped match counts as played and lost. With the three below, that makes 4 played, 2 won
    // and 2 lost, with both losses in Block.
    Player::RegisterGameScrapped(DominoMode::Block);
    // The mode cast from 7 is counted among the fives, which gives them 2 wins with the last
    // match.
    EndMatch(true, MatchType::RemoteFriend, static_cast<DominoMode>(7));
    EndMatch(false, MatchType::RemoteRandom, DominoMode::Block);
    EndMatch(true, MatchType::RemoteRandom, DominoMode::AllFives);

    EXPECT_EQ(Player::GlobalStats(), (PlayerStatistics{.PlayedGames = 4, .GamesWon = 2, .GamesLost = 2}));
    EXPECT_EQ(Player::BlockStats(), (PlayerStatistics{.PlayedGames = 2, .GamesLost = 2}));
    EXPECT_EQ(Player::FivesStats().GamesWon, 2);

    Json stored = Saved()["PendingData"];
    auto pending = FromJson<PendingData>(JsonText(stored));
    EXPECT_EQ(pending.GetVictories(), 1);
    EXPECT_TRUE(pending.BlockStats() && pending.FivesStats() && !pending.DrawStats());
    pending.Clear();
    EXPECT_FALSE(pending.Changed());
    EXPECT_FALSE(pending.Achievements().empty());

    // The planted 99 is thrown away and counting starts again, so one more victory gives 1 and not
    // 100.
    stored["_Victories"] = 99;
    auto tampered = FromJson<PendingData>(JsonText(stored));
    tampered.AddVictory();
    EXPECT_EQ(tampered.GetVictories(), 1);
}

TEST_F(PlayerTest, AMatchAdvancesTheAchievementsThatFitIt)
{
    using enum AchievementState;

    Player::RegisterGameEnd({.PlayerWon = true, .IsTutorial = true});
    EXPECT_TRUE(Player::Achievements().empty());

    EndMatch(true, MatchType::RemoteRandom, DominoMode::Block, 5);
    EXPECT_EQ(Progress(WIN_IN_LESS_FIVE_ROUNDS).first, Locked);
    EndMatch(true, MatchType::RemoteFriend, DominoMode::Block, 1);
    EXPECT_EQ(Progress(WIN_IN_LESS_FIVE_ROUNDS).first, Unlocked);
    EXPECT_EQ(Progress(WIN_IN_ONE_ROUND).first, Locked);
    // Rounds counts from zero for this achievement: the value 1 left it locked above, and 0
    // unlocks it.
    EndMatch(true, MatchType::LocalSingle, DominoMode::Draw, 0);
    EXPECT_EQ(Progress(WIN_IN_ONE_ROUND).first, Unlocked);
    // The loss puts the running streak of ten back to 0, while the streak of three, already
    // unlocked, keeps its 3.
    EndMatch(false);

    EXPECT_EQ(Progress(WIN3ROW), std::pair(Unlocked, 3));
    // The tutorial win is left out, so three wins count: two in Block and one in Draw, and one
    // each online, against a friend and against the computer.
    for (const auto& [type, count] : {std::pair{WIN10ROW, 0},
                                      {WIN250, 3},
                                      {WIN25Block, 2},
                                      {WIN25Classic, 1},
                                      {WIN50ONLINE, 1},
                                      {WIN10FRIEND, 1},
                                      {WIN50CPU, 1}}) {
        EXPECT_EQ(Progress(type), std::pair(Pending, count)) << static_cast<int>(type);
    }
}

TEST_F(PlayerTest, AnAchievementIsAnnouncedOnceAndPaysOnce)
{
    const NotificationCounter notifications;
    AchievementDatabase::Initialize(std::vector(12, 77));

    // One short of the 2000, so the claim that follows pays nothing and the balance stays at 1000
    // + 1999.
    Player::AddCoins(1999);
    Player::ClaimAchievementReward(EARN2000);
    EXPECT_EQ(Player::Coins(), 2999);

    // The coins earned now come to 2500. EARN2000 stops at its 2000, and the explicit unlock must
    // not announce it again.
    Player::AddCoins(501);
    Player::UnlockAchievement(EARN2000);
    StepFrames(5);
    EXPECT_EQ(notifications.Count, 1);
    EXPECT_EQ(Progress(EARN2000), std::pair(AchievementState::Unlocked, 2000));
    EXPECT_TRUE(Player::HasUnclaimedAchievements());

    // Of the two claims one pays: 2999 + 501 + 77 = 3577. The reward itself does not count as
    // earned, so EARN10000 stays at 2500.
    Player::ClaimAchievementReward(EARN2000);
    Player::ClaimAchievementReward(EARN2000);
    EXPECT_EQ(Player::Coins(), 3577);
    EXPECT_EQ(Progress(EARN10000).second, 2500);
    EXPECT_EQ(AchievementDatabase::AchievementDictionary().Find(EARN10000)->CoinsReward, 750);
    EXPECT_FALSE(Player::HasUnclaimedAchievements());

    // An achievement that is either done or not takes no counted progress, so the call is reported
    // as an error.
    Player::ProcessAchievement(RATED_APP, 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("boolean achievement")));
}

TEST_F(PlayerTest, EveryAchievementHasATitle)
{
    EXPECT_EQ(AchievementDatabase::AchievementDictionary().size(), 25U);
    for (const auto& [type, info] : AchievementDatabase::AchievementDictionary()) {
        EXPECT_EQ(KeyName(info.Title()), info.TitleKey);
    }
}

TEST_F(PlayerTest, TheNameFilterStopsAbuseButNoGeneratedName)
{
    const NameFilterData filter = NameFilterData::Load();
    EXPECT_FALSE(filter.IsNameValid("BigSHiT9"));
    EXPECT_FALSE(filter.IsNameValid("a<b"));
    // What the server would refuse is refused here first, with the game's own message.
    EXPECT_FALSE(filter.IsNameValid("\u202Enna"));
    EXPECT_TRUE(filter.IsNameValid(""));
    EXPECT_TRUE(filter.IsNameValid("João O'Neil-李"));

    const Json lists = ParseJson(ReadAsset("data/names.json")).value();
    for (const std::string adjective : lists.at("_AdjectiveList")) {
        // Joins all names of one adjective, so the filter runs once per adjective. A failure tells
        // the adjective but not the noun.
        std::string names;
        for (const std::string noun : lists.at("_NounList")) {
            names += adjective + noun + " ";
        }
        EXPECT_TRUE(filter.IsNameValid(names)) << adjective;
    }
}

} // namespace
} // namespace Pipstone
