/*
 * Decides whether a search is simulated, how long it lasts and whom it finds. The intro match is
 * tested first throughout, so its settings win when several cases apply at once.
 */
#include "screens/online/SimulatedOpponent.h"

#include "base/EnumNames.h"
#include "base/Random.h"
#include "config/Hawk.h"
#include "framework/essentials/NameGenerator.h"
#include "match/rules/Seeds.h"
#include "profile/Player.h"
#include "profile/catalogues/CountryDatabase.h"
#include "profile/catalogues/PortraitDatabase.h"

#include <algorithm>

namespace Pipstone {
namespace {

int ChooseSeed()
{
    if (Hawk::IsIntroMatch()) {
        return Hawk::ForceEasyIntroSeed() ? SeedVault::GetMatchIntroSeed(Player::TotalRounds())
                                          : SeedGenerator::Generate();
    }
    // A configured number that names no difficulty falls back to a generated seed.
    const auto difficulty = EnumFromNumber<SeedDifficulty>(Hawk::MatchConfig().FakerSeedDifficulty);
    return difficulty ? SeedVault::GetRandomDifficultySeed(*difficulty) : SeedGenerator::Generate();
}

} // namespace

bool SimulatedOpponent::IsDue()
{
    return Hawk::IsIntroMatch() || Hawk::IsFakerMatch() || Hawk::IsAdjustCampaign();
}

Seconds SimulatedOpponent::SearchTime()
{
    if (Hawk::IsIntroMatch()) {
        return Seconds(Hawk::MatchConfig().IntroMatch.LobbyTimeoutSec) + Seconds(Random::Range(-1, 2));
    }
    if (Hawk::IsAdjustCampaign()) {
        return Seconds(Hawk::AdjustCampaignConfig().LobbyTimeoutSec);
    }
    const int timeout = Hawk::MatchConfig().LobbyTimeoutSec;
    // The integer halving rounds down: a timeout of 9 gives a lower bound of 4.
    return Seconds(Random::Range(timeout / 2, timeout));
}

// The request must already hold its DominoMode, from which the maximum score is taken.
void SimulatedOpponent::Seat(GameParams& params)
{
    // Gender and country are drawn before the rest, so that the portrait suits the gender and a
    // name by country suits both.
    const GenderType gender = Random::Range(0, 100) >= 50 ? GenderType::Female : GenderType::Male;
    const std::string country = CountryDatabase::GetRandomCode();
    const int portrait = PortraitDatabase::GetRandomPortraitID(gender);
    // About two in five get a generated handle in place of a name from their country.
    const bool usesHandle = Random::Range(0, 100) >= 60;

    params.AdvType = EAdvType::Faker;
    params.IntroMatch = Hawk::IsIntroMatch();
    // Replaces the match parameters as a whole, so nothing set in them earlier survives.
    params.MatchParams = {
        .IsPlayer1 = true,
        .P2Name = usesHandle ? NameGenerator::Generate() : NameGenerator::GetNameByCountry(country, gender),
        .P2Country = country,
        .P2Portrait = portrait,
        .P2Points = Random::Range(100, 800),
        .P2Level = GenP2Level(Player::Level()),
        .Timestamp = Clock::LocalTicks(),
        .MaxScore = Hawk::GetAIMaxScore(params.DominoMode),
        .TurnMaxTime = 30,
        .Seed = ChooseSeed(),
    };
}

int SimulatedOpponent::GenP2Level(int p1Level)
{
    // Near zero the level is mirrored, then raised to at least 1: level 3 with a draw of -5 gives
    // 2, and level 5 with the same draw gives 1.
    return std::max(std::abs(p1Level + Random::Range(-5, 5)), 1);
}

} // namespace Pipstone
