#pragma once

#include "profile/rewards/OwedRewards.h"

namespace Pipstone {

/// The rules of the prize wheel, over the state that `Hawk` keeps. Its sectors are numbered clockwise from the top.
class PrizeWheel {
public:
    static constexpr int SectorCount = 8;

    /// Starts a fresh cycle, with the prizes of the settings, when none is running or its midnight has passed. Prizes
    /// too few for the wheel give way to the shipped ones.
    static void RenewCycle();
    /// Whether a cycle has begun and its midnight has passed.
    static bool HasCycleEnded();

    static int MaxSpins();
    static int SpinsLeft();

    /// A prize that is owed from the spin on, to whose copy the profile was then.
    struct Won {
        int Prize = 0;
        OwedRewards::Payee Payee;
    };

    static int PrizeOf(int sector);
    /// Counts a spin that stopped on the sector and gives its prize.
    static Won CountSpin(int sector);
    /// Pays the prize that `CountSpin` gave for the sector, once it has flown to its counter.
    static void PayPrize(int sector, const Won& won);

    /// The other sectors pay reveal uses.
    static constexpr bool PaysCoins(int sector) { return sector % 2 == 0; }

    /// Where a spin stops, in degrees clockwise: at random, but clear of the lines between sectors.
    static int DrawAngle();
    /// The sector under the pointer when the wheel has turned clockwise by this angle.
    static int SectorAt(int angle);
};

} // namespace Pipstone
