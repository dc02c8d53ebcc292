/*
 * Runs the prize wheel's cycle, counts its spins and turns a stopping angle into a sector.
 * RenewCycle comes first, so that the prize list covers the sectors. CountSpin then owes the prize
 * that PayPrize later pays.
 */
#include "profile/rewards/PrizeWheel.h"

#include "base/Random.h"
#include "config/Hawk.h"
#include "profile/rewards/OwedRewards.h"

#include <cmath>

namespace Pipstone {

namespace {

constexpr int FullTurn = 360;
constexpr double SectorAngle = static_cast<double>(FullTurn) / PrizeWheel::SectorCount;

} // namespace

void PrizeWheel::RenewCycle()
{
    if (Hawk::SpinnerData().SpinCount <= 0 || HasCycleEnded()) {
        Hawk::StartSpinner();
    }
    if (std::vector<int>& prizes = Hawk::SpinnerData().RewardList; std::ssize(prizes) < SectorCount) {
        prizes = Hawk::ShippedPrizes();
    }
}

bool PrizeWheel::HasCycleEnded()
{
    return Hawk::SpinnerData().SpinCount > 0 && Hawk::TimeToFreeSpin() <= 0;
}

int PrizeWheel::MaxSpins()
{
    return std::max(0, Hawk::SpinnerSettings().MaxSpinCount);
}

int PrizeWheel::SpinsLeft()
{
    // The clamp keeps a count above the maximum at 0 left; 5 spins of 3 give 0, not -2.
    return MaxSpins() - std::clamp(Hawk::SpinnerData().SpinCount, 0, MaxSpins());
}

int PrizeWheel::PrizeOf(int sector)
{
    return Hawk::SpinnerData().RewardList.at(sector);
}

PrizeWheel::Won PrizeWheel::CountSpin(int sector)
{
    const int prize = PrizeOf(sector);
    Won won{.Prize = prize,
            .Payee = PaysCoins(sector) ? OwedRewards::PromiseCoins(prize) : OwedRewards::PromiseRevealUses(prize)};
    // The prize is owed first, so a kill before this line cannot lose it.
    Hawk::OnSpin(sector);
    return won;
}

void PrizeWheel::PayPrize(int sector, const Won& won)
{
    // Needs the sector given to CountSpin, whose parity picks the kind owed.
    PaysCoins(sector) ? OwedRewards::PayCoins(won.Prize, won.Payee) : OwedRewards::PayRevealUses(won.Prize, won.Payee);
}

int PrizeWheel::DrawAngle()
{
    const int angle = Random::Range(0, FullTurn);
    // Distance past the sector's starting line: 20 degrees gives 42.5, so it moves back to between
    // 10 and 15.
    const double intoSector = std::fmod(angle + (SectorAngle / 2), SectorAngle);
    if (intoSector > 40) {
        return angle - Random::Range(5, 10);
    }
    return intoSector < 10 ? angle + Random::Range(5, 10) : angle;
}

int PrizeWheel::SectorAt(int angle)
{
    // Turning clockwise brings up earlier sectors: 90 leaves 270, which is sector 6.
    const int underPointer = FullTurn - (angle % FullTurn);
    return static_cast<int>((underPointer + (SectorAngle / 2)) / SectorAngle) % SectorCount;
}

} // namespace Pipstone
