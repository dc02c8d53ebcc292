#include "profile/rewards/PrizeWheel.h"

#include "base/Numbers.h"
#include "base/Random.h"
#include "config/Hawk.h"
#include "profile/Player.h"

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
        prizes = SpinnerSettings().RewardList;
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
    return MaxSpins() - std::clamp(Hawk::SpinnerData().SpinCount, 0, MaxSpins());
}

int PrizeWheel::PrizeOf(int sector)
{
    return Hawk::SpinnerData().RewardList.at(sector);
}

int PrizeWheel::CountSpin(int sector)
{
    const int prize = PrizeOf(sector);
    std::optional<int>& owed =
        PaysCoins(sector) ? Hawk::SpinnerData().UnpaidCoins : Hawk::SpinnerData().UnpaidRevealUses;
    owed = SaturatingAdd(owed.value_or(0), prize);
    Hawk::OnSpin(sector);
    return prize;
}

void PrizeWheel::PayPrizes()
{
    SpinnerData& wheel = Hawk::SpinnerData();
    if (!wheel.UnpaidCoins && !wheel.UnpaidRevealUses) {
        return;
    }
    // Paid before it is forgotten: a kill between the two saves pays twice rather than not at all.
    if (const std::optional<int> coins = wheel.UnpaidCoins) {
        Player::AddCoins(*coins);
    }
    if (const std::optional<int> uses = wheel.UnpaidRevealUses) {
        Player::AddRevealUses(*uses);
    }
    wheel.UnpaidCoins.reset();
    wheel.UnpaidRevealUses.reset();
    Hawk::Save();
}

int PrizeWheel::DrawAngle()
{
    const int angle = Random::Range(0, FullTurn);
    const double intoSector = std::fmod(angle + (SectorAngle / 2), SectorAngle);
    if (intoSector > 40) {
        return angle - Random::Range(5, 10);
    }
    return intoSector < 10 ? angle + Random::Range(5, 10) : angle;
}

int PrizeWheel::SectorAt(int angle)
{
    const int underPointer = FullTurn - (angle % FullTurn);
    return static_cast<int>((underPointer + (SectorAngle / 2)) / SectorAngle) % SectorCount;
}

} // namespace Pipstone
