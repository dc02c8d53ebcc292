/*
 * Builds the parameters of matches against the computer. A shared base takes the mode's parameters
 * from Hawk and adds the opponent, the time stamp and the score limit, and the two public
 * functions adjust the result.
 */
#include "screens/setup/ComputerMatch.h"

#include "base/Clock.h"
#include "config/Hawk.h"
#include "match/rules/Seeds.h"

namespace Pipstone {
namespace {

GameParams AgainstTheComputer(DominoMode mode)
{
    GameParams params = Hawk::CreateParams(mode);
    params.MatchType = MatchType::LocalSingle;
    params.AdvType = EAdvType::Ai;
    params.MatchParams = {.IsPlayer1 = true,
                          .P2Name = "Mr.Robot",
                          .P2Points = 1000,
                          .Timestamp = Clock::LocalTicks(),
                          .MaxScore = Hawk::GetAIMaxScore(mode),
                          .TurnMaxTime = 30};
    return params;
}

} // namespace

GameParams CreateComputerMatch(DominoMode mode, MatchLength length)
{
    GameParams params = AgainstTheComputer(mode);
    params.MatchParams->Seed = SeedGenerator::Generate();
    params.MatchParams->P2Level = 1;
    if (length == MatchLength::Fast) {
        params.FastMode = true;
        // Halves the mode's own limit, so 100 would become 50.
        params.MatchParams->MaxScore /= 2;
    }
    return params;
}

GameParams CreateFirstMatch()
{
    // Sets neither Seed nor P2Level, unlike CreateComputerMatch, so both keep their defaults.
    return AgainstTheComputer(DominoMode::Draw);
}

} // namespace Pipstone
