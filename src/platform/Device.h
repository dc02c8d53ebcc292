#pragma once

#include "base/Signal.h"

#include <string>

namespace Pipstone {

struct BatteryState {
    /// From 0 to 1.
    float Level = 1;
    bool IsCharging = true;
};

struct ScreenPixels {
    int Width = 0;
    int Height = 0;
};

/// What the game knows of the machine it runs on.
class Device {
public:
    /// Random, and made once for each data folder.
    static std::string Identifier();
    /// Random too, made along with the identifier, and never sent: the identifier goes to servers in every sign-in,
    /// so the password of the device's account is made from this. Empty for an identifier made before there was one,
    /// whose account has the password made from the identifier.
    static std::string Secret();
    /// Whether the identifier or the secret is there but cannot be read. Neither is replaced then, and the device's
    /// account cannot be signed in to with a password until they can be read again.
    static bool IsUnreadable();

    /// The user's language, such as "pt", and the same with its region, such as "pt-BR".
    static std::string LanguageCode();
    static std::string LanguageTag();
    /// Two letters, such as "BR".
    static std::string CountryCode();

    /// The version of the game that is installed.
    static std::string AppVersion();
    static std::string Model();
    static std::string Name();
    static std::string OperatingSystem();
    static int MemoryMegabytes();
    static std::string GraphicsVendor();
    /// The size of the main monitor.
    static ScreenPixels Screen();

    /// A machine without a battery counts as full and charging.
    static BatteryState Battery(const std::string& suppliesFolder = "/sys/class/power_supply");

    /// A desktop has no motor, so this only raises `Vibrated`.
    static void Vibrate();
    static Signal<>& Vibrated();
};

} // namespace Pipstone
