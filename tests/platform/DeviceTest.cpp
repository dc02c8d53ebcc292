/*
 * Checks what the game learns from its device: a lasting identifier, language codes, the battery
 * and the network. The battery is read from a temporary folder and the network state is forced, so
 * neither test hangs on the state of the machine it runs on. Forced network changes travel through
 * the Dispatcher to a listening store.
 */
#include "platform/Device.h"

#include "base/Files.h"
#include "framework/flux/Dispatcher.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "shell/device/InternetChecker.h"
#include "shell/device/NativeTools.h"
#include "shell/events/GlobalEvents.h"
#include "support/GameTest.h"

namespace Pipstone {
namespace {

using DeviceTest = GameTest;

TEST_F(DeviceTest, TheIdentifierOutlivesARestart)
{
    const std::string identifier = NativeTools::GetUDIDCode();
    EXPECT_EQ(identifier.size(), 32U);
    Restart();
    EXPECT_EQ(NativeTools::GetUDIDCode(), identifier);
}

TEST_F(DeviceTest, LanguagesGetTheCodesOfTheTexts)
{
    // A row holds a language code, its tag and the expected result. The old codes `iw` and `in`
    // become `he` and `id`, and Brazilian Portuguese keeps its region while `en-US` loses it.
    const std::vector<std::array<std::string, 3>> cases{{"iw", "iw-IL", "he"},    {"in", "in-ID", "id"},
                                                        {"pt-PT", "pt-PT", "pt"}, {"pt", "pt-BR", "pt-br"},
                                                        {"pt", "pt-PT", "pt"},    {"EN", "en-US", "en"}};
    for (const auto& [code, tag, expected] : cases) {
        EXPECT_EQ(NativeTools::LanguageCodeFor(code, tag), expected) << tag;
    }

    // The underscore form is turned into a lower-case tag with a hyphen.
    Settings::Set("Locale", "hi_IN");
    EXPECT_EQ(NativeTools::GetLanguageCode(), "hi");
    EXPECT_EQ(NativeTools::GetLanguageTag(), "hi-in");
    EXPECT_EQ(NativeTools::GetCountryCode(), "in");
}

TEST_F(DeviceTest, OnlyTheMachinesOwnBatteryCounts)
{
    const TemporaryFolder supplies;
    const auto add = [&](const std::string& name, const std::string& scope) {
        const std::string folder = supplies.Path() + "/" + name;
        WriteFileAtomically(folder + "/type", "Battery\n");
        WriteFileAtomically(folder + "/scope", scope);
        WriteFileAtomically(folder + "/capacity", "15\n");
        WriteFileAtomically(folder + "/status", "Discharging\n");
    };
    // A supply of scope `Device` is passed over. That leaves no battery, which is reported as
    // charging although the mouse is discharging.
    add("mouse", "Device");
    EXPECT_TRUE(Device::Battery(supplies.Path()).IsCharging);
    add("BAT0", "System");
    EXPECT_FALSE(Device::Battery(supplies.Path()).IsCharging);
    EXPECT_FLOAT_EQ(Device::Battery(supplies.Path()).Level, 0.15F);
}

TEST_F(DeviceTest, EachChangeOfAForcedNetworkIsDispatchedOnceAndHolds)
{
    struct Listener : IStore {
        int StoreID() const override { return 99; }
        void OnDispatch(const FluxEvent& action) override
        {
            Heard.push_back(action.As<OnNetStatusChangedEvent>()->HasAccess);
        }

        std::vector<bool> Heard;
    } listener;
    Dispatcher::RegisterStore(&listener);

    ASSERT_TRUE(InternetChecker::HasInternet());
    Reachability::Force(false);
    // Forcing the same state again is no change, so the listener hears a single `false`.
    Reachability::Force(false);
    // The forced state must still hold after ten seconds of play.
    Step(10s);
    EXPECT_FALSE(InternetChecker::HasInternet());
    Reachability::Force(true);
    EXPECT_THAT(listener.Heard, testing::ElementsAre(false, true));
}

} // namespace
} // namespace Pipstone
