#pragma once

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

    static int PrizeOf(int sector);
    /// Counts a spin that stopped on the sector and gives its prize, which is owed from then on.
    static int CountSpin(int sector);
    /// Pays the prize that `CountSpin` gave for the sector, once it has flown to its counter.
    static void PayPrize(int sector, int prize);

    /// The other sectors pay reveal uses.
    static constexpr bool PaysCoins(int sector) { return sector % 2 == 0; }

    /// Where a spin stops, in degrees clockwise: at random, but clear of the lines between sectors.
    static int DrawAngle();
    /// The sector under the pointer when the wheel has turned clockwise by this angle.
    static int SectorAt(int angle);
};

} // namespace Pipstone
