/*
 * Answers questions about the machine from files, Qt and system calls, with a fallback where a
 * source has nothing to tell. The identifier and secret come from one `Installation` object, which
 * reads both from the data folder or makes them together. The language and region methods all cut
 * up the same locale, so they agree with each other. Vibration is passed on as a signal.
 */
#include "platform/Device.h"

#include "base/Files.h"
#include "base/Folders.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/PerRun.h"
#include "base/Random.h"
#include "base/Text.h"
#include "platform/Settings.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Pipstone {
namespace {

constexpr std::size_t IdentifierBytes = 16;

std::string ReadLine(const std::string& path)
{
    // A missing file and an empty one both give the empty text, so callers that must tell them
    // apart have to check separately.
    return std::string(Trim(ReadWholeFile(path).value_or("")));
}

struct Installation {
    Installation()
    {
        const std::string path = DataPath("device-id");
        const std::string secretPath = DataPath("device-secret");
        // Read without `ReadLine`, because a file that fails to read must not look like an empty
        // one.
        const std::optional<std::string> identifier = ReadWholeFile(path);
        Identifier = Trim(identifier.value_or(""));
        Secret = ReadLine(secretPath);
        // A file that is there and cannot be read is left as it is, and nothing is made in its place: a new
        // identifier would leave the device's account behind for good, with all that waits for it on the server.
        IsUnreadable = (!identifier && FileExists(path)) || (FileExists(secretPath) && !IsWellFormed(Secret));
        if (IsUnreadable) {
            Log::Warning(
                "[Device] The device's identifier or secret cannot be read, so its account is not signed in to");
            // An identifier that could be read is kept, but a malformed secret must not be handed
            // out.
            Secret.clear();
            return;
        }
        // An identifier without a secret file gets past this with an empty secret, and none is
        // made for it. A missing or blank identifier replaces both.
        if (Identifier.empty()) {
            Secret = SecureRandomHex(IdentifierBytes);
            Identifier = SecureRandomHex(IdentifierBytes);
            // The secret goes first, so that no identifier is kept without the secret that it was made with.
            LogFailures([&] {
                WriteFileAtomically(secretPath, Secret);
                WriteFileAtomically(path, Identifier);
            });
        }
    }

    static bool IsWellFormed(std::string_view secret)
    {
        // Each byte is written as two hexadecimal digits, so 16 bytes make 32 characters. A file
        // cut short fails this test.
        return secret.size() == 2 * IdentifierBytes &&
               std::ranges::all_of(secret, [](char digit) { return std::isxdigit(static_cast<unsigned char>(digit)); });
    }

    std::string Identifier;
    std::string Secret;
    bool IsUnreadable = false;
};

struct Motor {
    Signal<> Vibrated;
};

/// The language and the region of the "Locale" setting, or else of the system.
std::vector<std::string> LocaleParts()
{
    const std::string chosen = Settings::Text("Locale");
    // `QLocale` falls back to C for a name it does not know, so a mistyped setting ends up as
    // "en_US" below. A name such as "pt_BR" is split into "pt" and "BR".
    const QLocale locale = chosen.empty() ? QLocale::system() : QLocale(QString::fromStdString(chosen));
    return Split(locale.language() == QLocale::C ? "en_US" : locale.name().toStdString(), '_');
}

} // namespace

std::string Device::Identifier()
{
    return PerRun<Installation>().Identifier;
}

std::string Device::Secret()
{
    return PerRun<Installation>().Secret;
}

bool Device::IsUnreadable()
{
    return PerRun<Installation>().IsUnreadable;
}

std::string Device::LanguageCode()
{
    return LocaleParts().front();
}

std::string Device::LanguageTag()
{
    return Join(LocaleParts(), "-");
}

std::string Device::CountryCode()
{
    const std::vector<std::string> parts = LocaleParts();
    // A name without a region has one part, which is the language and must not pass for a country.
    return parts.size() > 1 ? parts.back() : "";
}

std::string Device::AppVersion()
{
    return PIPSTONE_VERSION;
}

std::string Device::Model()
{
    const std::string product = ReadLine("/sys/class/dmi/id/product_name");
    // Where the firmware's product name is absent, the processor architecture stands in, such as
    // "x86_64".
    return product.empty() ? QSysInfo::currentCpuArchitecture().toStdString() : product;
}

std::string Device::Name()
{
    return QSysInfo::machineHostName().toStdString();
}

std::string Device::OperatingSystem()
{
    return QSysInfo::prettyProductName().toStdString();
}

int Device::MemoryMegabytes()
{
    // For example, 2097152 pages of 4096 bytes give 8192.
    return SaturatingCast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) / (1024L * 1024L));
}

std::string Device::GraphicsVendor()
{
    const std::string pciVendor = ReadLine("/sys/class/drm/card0/device/vendor");
    // This is the vendor's text from the first graphics card's entry, not a readable name.
    return pciVendor.empty() ? "none" : pciVendor;
}

ScreenPixels Device::Screen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Qt gives the size in scaled units: 1280 by 720 at a ratio of 1.5 is 1920 by 1080 pixels.
    // Without a screen both are 0.
    const QSize size = screen ? screen->size() * screen->devicePixelRatio() : QSize(0, 0);
    return {.Width = size.width(), .Height = size.height()};
}

BatteryState Device::Battery(const std::string& suppliesFolder)
{
    std::error_code noSupplies;
    // With the error code, a missing folder gives an empty loop instead of an exception, and the
    // defaults are returned.
    for (const auto& supply : std::filesystem::directory_iterator(suppliesFolder, noSupplies)) {
        const auto read = [&](const char* property) { return ReadLine(supply.path() / property); };
        const std::optional<int> percent = ParseNumber(read("capacity"));
        // A wireless mouse is listed too, with the scope "Device".
        if (percent && read("type") == "Battery" && read("scope") != "Device") {
            // The cast comes before the division, which would otherwise drop the fraction: 37
            // gives 0.37. Any status but "Discharging" counts as charging, so a full battery on
            // mains power does too.
            return {.Level = static_cast<float>(std::clamp(*percent, 0, 100)) / 100,
                    .IsCharging = read("status") != "Discharging"};
        }
    }
    return {};
}

void Device::Vibrate()
{
    Vibrated().Emit();
}

Signal<>& Device::Vibrated()
{
    return PerRun<Motor>().Vibrated;
}

} // namespace Pipstone
