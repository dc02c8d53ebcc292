/*
 * Describes each kind of mission as data: the numbers it draws and saves, its goal, its title
 * parameters and the rules that judge events. Small helpers build the rules and parameters as
 * functions, three tables combine them by difficulty, and `MissionKinds` joins the tables into one
 * list on first use. A rule only reads the mission's data and answers with a step;
 * `BaseMissionInfo::Evaluate` changes the count. Since it stops at the first rule that gives a
 * step, the order of a kind's rules matters wherever two of them could answer the same event.
 */
#include "profile/missions/MissionKinds.h"

#include "base/EnumNames.h"
#include "base/Text.h"
#include "framework/localization/LocalizedText.h"
#include "match/events/GameEvents.h"
#include "match/rules/Board.h"
#include "shell/events/GlobalEvents.h"

namespace Pipstone {

namespace {

using enum MissionIdentifier;
using enum MissionDifficulty;
using Data = BaseMissionData;

// The text is both the key under which the number is saved and the key of its authored range.
// Renaming one loses saved progress and leaves the range unfound.
constexpr MissionField Count{"Count", &Data::Count};
constexpr MissionField TargetCount{"TargetCount", &Data::TargetCount};
constexpr MissionField TargetNumber{"TargetNumber", &Data::TargetNumber};
constexpr MissionField TargetMode{"TargetMode", &Data::TargetMode};
constexpr MissionField TargetBone{"TargetBone", &Data::TargetBone};
constexpr MissionField TargetPoints{"TargetPoints", &Data::TargetPoints};
constexpr MissionField TargetScore{"TargetScore", &Data::TargetScore};
constexpr MissionField TargetMinutes{"TargetMinutes", &Data::TargetMinutes};
constexpr MissionField TargetRounds{"TargetRounds", &Data::TargetRounds};
constexpr MissionField RoundCount{"RoundCount", &Data::RoundCount};
constexpr MissionField BoneCount{"BoneCount", &Data::BoneCount};

// What goes into the titles

std::string ModeName(DominoMode mode)
{
    // The enumerator's name in capitals is the localization key, so `AllFives` is looked up as
    // ALLFIVES.
    return Localize(KeyFromName(ToUpper(EnumName(mode))));
}

MissionKind::TitleParam Number(MissionField field)
{
    // The field is captured but the number is read at each call, so the title follows newly drawn
    // targets.
    return [field](const Data& data) { return std::to_string(data.*field.Member); };
}

MissionKind::TitleParam NameOf(DominoMode mode)
{
    return [mode](const Data&) { return ModeName(mode); };
}

std::string TargetModeName(const Data& data)
{
    return ModeName(static_cast<DominoMode>(data.TargetMode));
}

std::string TargetBoneName(const Data& data)
{
    const std::optional<Bone> bone = Bone::FromID(data.TargetBone);
    // An ID that belongs to no bone gives an empty text in the title.
    return bone ? bone->ToString() : std::string();
}

// The vocabulary of the rules

MissionStep StepOf(MissionStep step)
{
    return step;
}

// A test that answers with a bool can advance the count but never restart it. To restart, it has
// to return a `MissionStep`, which the other overload passes on unchanged.
MissionStep StepOf(bool qualifies)
{
    return qualifies ? MissionStep::Advance : MissionStep::None;
}

/// A streak grows with each success and starts again after a miss.
MissionStep Streak(bool succeeded)
{
    return succeeded ? MissionStep::Advance : MissionStep::Restart;
}

/// A rule that needs nothing but the event. The test gives a step, or whether the event counts.
template <class Event, class Test>
MissionKind::Rule On(Test test)
{
    return [test](const FluxEvent& fluxEvent, const Data& data, const Board*) {
        // An event of another type gives no step, so a kind may list rules for different events
        // side by side.
        const auto* event = fluxEvent.As<Event>();
        return event ? StepOf(test(*event, data)) : MissionStep::None;
    };
}

/// The same, but only while there is a match.
template <class Event, class Test>
MissionKind::Rule InMatch(Test test)
{
    // Without a board the test is not called at all, and the count stays as it is.
    return [rule = On<Event>(test)](const FluxEvent& fluxEvent, const Data& data, const Board* board) {
        return board ? rule(fluxEvent, data, board) : MissionStep::None;
    };
}

/// A finished round, with both sides as it left them.
struct Round {
    bool Won;
    DominoMode Mode;
    // These refer to the board's own players, so a `Round` must not outlive the rule call that
    // made it.
    const BoardPlayer& Me;
    const BoardPlayer& Opponent;
};

// The test is a plain function pointer, so the lambdas given here cannot capture anything and have
// to take their limits from the mission's data.
MissionKind::Rule AtRoundEnd(bool (*test)(const Round&, const Data&))
{
    return [test](const FluxEvent& fluxEvent, const Data& data, const Board* board) {
        const auto* ended = fluxEvent.As<RoundEndedEvent>();
        // The order of the tests matters: the event and the board are dereferenced only once both
        // are known to exist. A round that fails the test gives no step, so it does not restart
        // the count.
        return StepOf(ended && board &&
                      test({ended->PlayerWon, ended->Mode, board->Player1(), board->Player2()}, data));
    };
}

// Ignores what the event contains. Given `Restart`, it makes a rule that clears the count, such as
// at the start of a game.
template <class Event>
MissionKind::Rule Every(MissionStep step = MissionStep::Advance)
{
    return On<Event>([step](const Event&, const Data&) { return step; });
}

template <class Event>
bool IsMine(const Event& event)
{
    return event.PlayerType == BoardPlayerType::Player1;
}

MissionKind::Rule ScoringExactly(int points)
{
    // The score must match exactly: a move worth 15 does not count for a mission that asks for 10.
    return InMatch<GameOnFivesScored>([points](auto& fives, auto&) { return IsMine(fives) && fives.Score == points; });
}

// Generic over the event, so that one test serves both drawn and played bones.
constexpr auto ShowsTargetNumber = [](const auto& event, const Data& data) {
    return IsMine(event) && event.Bone.CanConnect(data.TargetNumber);
};

// Play in another mode neither extends nor breaks the streak. At 2 wins, a loss in another mode
// leaves 2, while a loss in the target mode gives 0.
constexpr auto StreakInTargetMode = [](const auto& ended, const Data& data) {
    return static_cast<int>(ended.Mode) == data.TargetMode ? Streak(ended.PlayerWon) : MissionStep::None;
};

bool PlaysTargetBone(const GameOnBeginMove& move, const Data& data)
{
    return IsMine(move) && move.Bone.ID() == data.TargetBone;
}

bool HasDouble(const std::vector<Bone>& bones)
{
    // An empty list has no double, so the rules that ask for none accept a player who has played
    // nothing.
    return std::ranges::any_of(bones, &Bone::IsDouble);
}

bool HoldsAtLeast(const BoardPlayer& player, int bones)
{
    // `std::ssize` gives a signed size, which keeps the comparison with an int free of sign
    // conversion.
    return std::ssize(player.BoneList()) >= bones;
}

constexpr Bone DoubleBlank(0, 0);

// clang-format off
std::vector<MissionKind> EasyKinds()
{
    // `Fields` names the numbers that are drawn and saved, so a kind whose progress must survive a
    // restart has to list `Count`. A kind that sets no `Goal` is measured against `FixedGoal`
    // instead of a drawn number.
    return {
        {.ID = PLAY_MATCH, .Difficulty = Easy,
         .Title = {[](const Data&) { return std::string(); }},
         .Rules = {Every<GameEndedEvent>()}},

        {.ID = ROUNDS_NO_DRAW, .Difficulty = Easy, .Fields = {TargetCount, Count}, .Goal = &Data::TargetCount,
         .Title = {Number(TargetCount), NameOf(DominoMode::Draw)},
         .Rules = {AtRoundEnd([](auto& round, auto&) {
             // Lost rounds count as well, because the result is not tested. A round in which the
             // player did draw leaves the count as it was.
             return round.Mode == DominoMode::Draw && round.Me.BoneyardDrawCount() == 0;
         })}},

        {.ID = WIN_MATCH_TIME, .Difficulty = Easy, .Fields = {TargetMinutes},
         .Title = {Number(TargetMinutes)},
         .Rules = {InMatch<GameEndedEvent>([](auto& match, auto& data) {
             // Dividing by 60.0 keeps the fraction, and the limit itself is too slow: with a
             // target of 3 minutes, 179 seconds count and 180 do not.
             return match.PlayerWon && match.ElapsedSeconds / 60.0 < data.TargetMinutes;
         })}},

        {.ID = PLAY_ROUNDS, .Difficulty = Easy, .Fields = {TargetCount, Count}, .Goal = &Data::TargetCount,
         .Title = {Number(TargetCount)},
         .Rules = {Every<RoundEndedEvent>()}},

        {.ID = WIN_MATCH_POINTS, .Difficulty = Easy, .Fields = {TargetScore},
         .Title = {Number(TargetScore)},
         .Rules = {InMatch<GameEndedEvent>([](auto& match, auto& data) {
             const int lead = match.Player1.TotalScore() - match.Player2.TotalScore();
             // A lead equal to the target is enough: 120 to 70 meets a target of 50.
             return !match.IsTutorial && match.PlayerWon && lead >= data.TargetScore;
         })}},

        {.ID = WIN_ROUND_POINTS, .Difficulty = Easy, .Fields = {TargetScore, TargetCount, Count},
         .Goal = &Data::TargetCount,
         .Title = {Number(TargetCount), Number(TargetScore)},
         .Rules = {InMatch<GameShowRoundResults>([](auto& results, auto& data) {
             // Who won is not tested; only the difference between the two totals decides, and one
             // equal to the target counts.
             return results.Score.P1TotalScore - results.Score.P2TotalScore >= data.TargetScore;
         })}},

        {.ID = ALLFIVES_TEN_X_MOVES, .Difficulty = Easy, .Fields = {TargetCount, Count}, .Goal = &Data::TargetCount,
         .Title = {Number(TargetCount), NameOf(DominoMode::AllFives)},
         .Rules = {ScoringExactly(10)}},

        {.ID = ALLFIVES_POINTS_MOVE, .Difficulty = Easy, .Fields = {TargetPoints},
         .Title = {Number(TargetPoints), NameOf(DominoMode::AllFives)},
         .Rules = {InMatch<GameOnFivesScored>([](auto& fives, auto& data) {
             // Exact, not a minimum. `DrawTarget` makes this target a multiple of five, which is
             // what such a score has to be to match.
             return IsMine(fives) && fives.Score == data.TargetPoints;
         })}},

        {.ID = WIN_SEQ_ROUNDS, .Difficulty = Easy, .Fields = {TargetMode, TargetCount, Count},
         .Goal = &Data::TargetCount,
         .Title = {Number(TargetCount), TargetModeName},
         .Rules = {InMatch<RoundEndedEvent>(StreakInTargetMode)}},

        {.ID = WIN_SEQ_MATCHES, .Difficulty = Easy, .Fields = {TargetMode, TargetCount, Count},
         .Goal = &Data::TargetCount,
         .Title = {Number(TargetCount), TargetModeName},
         .Rules = {On<GameEndedEvent>(StreakInTargetMode)}},

        {.ID = DRAW_BONE_NUMBER, .Difficulty = Easy, .Fields = {TargetCount, TargetNumber, Count},
         .Goal = &Data::TargetCount,
         .Title = {Number(TargetNumber), Number(TargetCount)},
         .Rules = {On<GameEndDraw>(ShowsTargetNumber)}},

        {.ID = PLAY_BONE_NUMBER, .Difficulty = Easy, .Fields = {TargetCount, TargetNumber, Count},
         .Goal = &Data::TargetCount,
         .Title = {Number(TargetNumber), Number(TargetCount)},
         .Rules = {On<GameOnBeginMove>(ShowsTargetNumber)}},

        {.ID = DEFEAT_BOT_MODE, .Difficulty = Easy, .Fields = {TargetMode, TargetCount, Count},
         .Goal = &Data::TargetCount,
         .Title = {TargetModeName, Number(TargetCount)},
         .Rules = {On<GameEndedEvent>([](auto& match, auto& data) {
             // Matches of other types give no step, so losing one does not break a streak against
             // the bot.
             return match.MatchType == MatchType::LocalSingle ? StreakInTargetMode(match, data) : MissionStep::None;
         })}},
    };
}

std::vector<MissionKind> MediumKinds()
{
    // `BLOCK_ADV` and `BLOCK_ADV_SAME_MATCH` count the same event. They differ in the second rule
    // of the latter, which clears the count whenever a game starts, so its skips have to fall
    // within one game.
    return {
        {.ID = PLAY_BONE, .Difficulty = Medium, .Fields = {TargetBone, TargetCount, Count}, .Goal = &Data::TargetCount,
         .Title = {TargetBoneName, Number(TargetCount)},
         .Rules = {On<GameOnBeginMove>(PlaysTargetBone)}},

        {.ID = WIN_MATCH_SEQ, .Difficulty = Medium, .Fields = {TargetCount, Count}, .Goal = &Data::TargetCount,
         .Title = {Number(TargetCount)},
         .Rules = {InMatch<GameEndedEvent>([](auto& match, auto&) { return Streak(match.PlayerWon); })}},

        {.ID = BLOCK_ADV, .Difficulty = Medium, .Fields = {TargetCount, Count}, .Goal = &Data::TargetCount,
         .Title = {Number(TargetCount)},
         .Rules = {Every<GameAdvInformSkip>()}},

        {.ID = WIN_ROUND_ADV_BONES, .Difficulty = Medium, .Fields = {BoneCount, RoundCount, Count},
         .Goal = &Data::RoundCount, .HidesCount = true,
         .Title = {Number(RoundCount), Number(BoneCount)},
         .Rules = {AtRoundEnd([](auto& round, auto& data) {
             // `RoundCount` is the goal and `BoneCount` the size of hand the opponent must be left
             // with, while the rounds won so far are in `Count`. With a `BoneCount` of 4, a win
             // against 4 or more bones counts.
             return round.Won && HoldsAtLeast(round.Opponent, data.BoneCount);
         })}},

        {.ID = WIN_MATCH_ROUNDS, .Difficulty = Medium, .Fields = {TargetCount},
         .Title = {Number(TargetCount)},
         .Rules = {On<GameEndedEvent>([](auto& match, auto& data) {
             // `TargetCount` is a limit here, not a goal to count up to: a win in 3 rounds meets a
             // target of 3 or 4, but not of 2.
             return match.PlayerWon && match.Rounds <= data.TargetCount;
         })}},

        {.ID = BLOCK_ADV_SAME_MATCH, .Difficulty = Medium, .Fields = {TargetCount, Count}, .Goal = &Data::TargetCount,
         .Title = {Number(TargetCount), NameOf(DominoMode::Block)},
         .Rules = {Every<GameAdvInformSkip>(), Every<StartGameEvent>(MissionStep::Restart)}},

        {.ID = ALLFIVES_TWENTY_X_MOVES, .Difficulty = Medium, .Fields = {TargetCount, Count},
         .Goal = &Data::TargetCount,
         .Title = {Number(TargetCount), NameOf(DominoMode::AllFives)},
         .Rules = {ScoringExactly(20)}},

        {.ID = WIN_ROUNDS_WITH_SCORE, .Difficulty = Medium, .Fields = {TargetRounds, TargetScore, Count},
         .Goal = &Data::TargetRounds,
         .Title = {Number(TargetRounds), Number(TargetScore)},
         .Rules = {On<RoundEndedEvent>([](auto& round, auto& data) {
             // The score has to exceed the target, so 20 points do not meet a target of 20. A lost
             // round keeps the rounds counted so far.
             return round.PlayerWon && round.RoundScore.P1RoundScore > data.TargetScore;
         })}},

        {.ID = END_ROUND_DOUBLE_HAND, .Difficulty = Medium,
         .Rules = {AtRoundEnd([](auto& round, auto&) { return HasDouble(round.Me.BoneList()); })}},

        {.ID = WIN_BLOCK_ROUND_ADV_BONES, .Difficulty = Medium, .Fields = {TargetCount},
         .Title = {NameOf(DominoMode::Block), Number(TargetCount)},
         .Rules = {AtRoundEnd([](auto& round, auto& data) {
             // The winner is not tested, so a lost round counts too if the opponent still holds
             // enough bones.
             return round.Mode == DominoMode::Block && HoldsAtLeast(round.Opponent, data.TargetCount);
         })}},
    };
}

std::vector<MissionKind> HardKinds()
{
    // Most kinds here judge a single round and draw no numbers. `PLAY_BONE_TIMES_MATCH` does
    // count, and its second rule clears the count at the start of a game so that plays from
    // different games do not add up.
    return {
        {.ID = WIN_ROUND_NO_DOUBLES, .Difficulty = Hard,
         .Rules = {AtRoundEnd([](auto& round, auto&) { return round.Won && !HasDouble(round.Me.PlayedBones()); })}},

        {.ID = WIN_ROUND_NOBONE_ADV5BONE, .Difficulty = Hard,
         .Rules = {AtRoundEnd([](auto& round, auto&) {
             // A blocked round can be won with bones still in hand, so the empty hand is tested as
             // well as the win.
             return round.Won && round.Me.BoneList().empty() && HoldsAtLeast(round.Opponent, 5);
         })}},

        {.ID = WIN_ROUND_LASTMOVE_DOUBLE, .Difficulty = Hard,
         .Rules = {AtRoundEnd([](auto& round, auto&) {
             // `back()` is undefined on an empty list, so emptiness has to be tested first. The
             // rule relies on the played bones being in the order of play.
             return round.Won && !round.Me.PlayedBones().empty() && round.Me.PlayedBones().back().IsDouble();
         })}},

        {.ID = PLAY_BONE_TIMES_MATCH, .Difficulty = Hard, .Fields = {TargetBone, TargetCount, Count},
         .Goal = &Data::TargetCount,
         .Title = {TargetBoneName, Number(TargetCount)},
         .Rules = {On<GameOnBeginMove>(PlaysTargetBone), Every<StartGameEvent>(MissionStep::Restart)}},

        {.ID = END_ROUND_WITH_ZERO, .Difficulty = Hard,
         .Rules = {AtRoundEnd([](auto& round, auto&) { return round.Me.BoneList() == std::vector{DoubleBlank}; })}},

        {.ID = WIN_ROUND_ADV_NO_DOUBLES, .Difficulty = Hard,
         .Rules = {AtRoundEnd([](auto& round, auto&) {
             // An opponent who has played no bone at all passes this test.
             return round.Won && !HasDouble(round.Opponent.PlayedBones());
         })}},

        {.ID = WIN_ROUND_SEQ_ALLFIVES_SCORE, .Difficulty = Hard, .Fields = {Count}, .FixedGoal = 3, .HidesCount = true,
         .Title = {NameOf(DominoMode::AllFives)},
         .Rules = {On<RoundEndedEvent>([](auto& round, auto&) {
             // All conditions feed the streak, so any other finished round restarts it, even one
             // in another mode. Wins with 30, 45 and 30 points reach the fixed goal of 3, whereas
             // 30 followed by 25 drops back to 0.
             return Streak(round.Mode == DominoMode::AllFives && round.PlayerWon && round.RoundScore.P1RoundScore >= 30);
         })}},

        {.ID = WIN_ROUND_START_ZERO, .Difficulty = Hard,
         .Rules = {AtRoundEnd([](auto& round, auto&) {
             // As with the last move, the list must be known to hold a bone before its first one
             // is read.
             return round.Won && !round.Me.PlayedBones().empty() && round.Me.PlayedBones().front() == DoubleBlank;
         })}},
    };
}
// clang-format on

} // namespace

// `BaseMissionInfo::Describe` compares the catalogue's IDs with this text, so renaming an
// enumerator means changing the catalogue too.
std::string MissionName(MissionIdentifier id)
{
    // EnumName knows no negative enumerators.
    return id == PLAY_MATCH ? "PLAY_MATCH" : EnumName(id);
}

std::span<const MissionKind> MissionKinds()
{
    // Built once, on the first call, and constant afterwards. Each `BaseMissionInfo` keeps a
    // pointer to its element, so the list must never grow or be rebuilt.
    static const std::vector<MissionKind> Kinds = [] {
        std::vector<MissionKind> kinds;
        for (const auto group : {EasyKinds, MediumKinds, HardKinds}) {
            // Each table is a temporary, so its kinds are moved into the list instead of being
            // copied with all their rules.
            std::ranges::move(group(), std::back_inserter(kinds));
        }
        return kinds;
    }();
    return Kinds;
}

} // namespace Pipstone
