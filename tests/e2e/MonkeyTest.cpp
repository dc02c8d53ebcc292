// A seeded monkey at the controls. For a soak: PIPSTONE_MONKEY_SEED=7 PIPSTONE_MONKEY_MINUTES=600 ./test.sh -R Monkey

#include "base/Random.h"
#include "drive/TablePlayer.h"
#include "engine/Display.h"
#include "engine/FrameLoop.h"
#include "framework/navigation/NavigationStore.h"
#include "framework/navigation/UIScreen.h"
#include "platform/DynamicLinks.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "profile/Player.h"
#include "shell/startup/Bootstrap.h"
#include "support/Environment.h"
#include "support/GameTest.h"
#include "support/TestServer.h"

#include <deque>
#include <random>

namespace Pipstone {
namespace {

/// The dice take 32 bits, so a larger seed could not be played as itself.
std::uint32_t MonkeySeed()
{
    return FromEnvironment<std::uint32_t>("PIPSTONE_MONKEY_SEED", 1);
}

/// A length of no time would play nothing and pass.
std::chrono::minutes MonkeyMinutes()
{
    return std::chrono::minutes(FromEnvironment<int>("PIPSTONE_MONKEY_MINUTES", 5, 1));
}

class MonkeyTest : public GameTest {
protected:
    /// No match, summary or search lasts this long without the screen changing.
    static constexpr Seconds LongestStay = 20min;

    // Gives 0 to bound - 1. The bound must be positive, since zero would divide by zero.
    int Below(int bound) { return static_cast<int>(m_Dice() % bound); }
    // x runs from -60 to 1139, so some points fall left of the canvas, while y stays within its
    // height.
    Vec2 Anywhere() { return {static_cast<float>(Below(1200) - 60), static_cast<float>(Below(Display::CanvasHeight))}; }

    static std::string Screen()
    {
        const Ref<UIScreen> screen = NavigationStore::Instance()->ActiveScreen();
        return screen ? EnumName(screen->ID()) : "";
    }

    /// Does one thing, and says what.
    std::string Act()
    {
        // One roll settles the whole choice. Below 25 it disturbs; on a Game screen without a
        // message, 25 to 899 plays; otherwise the last digit decides: 0 back, 1 drag, 2 a tap
        // anywhere, 3 to 9 a tap on a named object. So 437 plays by drags in a match, and taps an
        // object elsewhere.
        const int roll = Below(1000);
        if (roll < 25) {
            return Disturb();
        }
        // Mostly it plays on, or no match would ever reach its end.
        if (Screen().starts_with("Game") && roll < 900 &&
            !NavigationStore::Instance()->IsPanelActive(PanelID::Message)) {
            PlayAMoment(roll % 2 == 0 ? PlayStyle::Taps : PlayStyle::Drags);
            return "play";
        }
        if (roll % 10 == 0) {
            Puppeteer::PressBack();
            return "back";
        }
        if (roll % 10 == 1) {
            Puppeteer::Drag(Anywhere(), Anywhere());
            return "drag";
        }
        std::vector<VisibleObject> targets = Puppeteer::VisibleObjects();
        std::erase_if(targets, [](const VisibleObject& object) { return !object.TakesInput || object.Name.empty(); });
        // The check for no targets also keeps Below from being called with a bound of zero further
        // down.
        if (roll % 10 == 2 || targets.empty()) {
            Puppeteer::Tap(Anywhere());
            return "tap";
        }
        const VisibleObject& target = targets[Below(static_cast<int>(targets.size()))];
        Puppeteer::Tap(target.Centre());
        return "tap " + target.Name;
    }

    std::string Disturb()
    {
        // Rolls 4 and 5 both fall to the default, so typing comes up twice as often as each other
        // case.
        switch (Below(6)) {
        case 0:
            FrameLoop::SetPaused(true);
            // About one pause in eight skips up to 99,999 seconds, almost 28 hours; the others
            // skip two.
            Clock::Skip(Below(8) == 0 ? Seconds(Below(100'000)) : 2s);
            FrameLoop::SetPaused(false);
            return "pause";
        case 1:
            Reachability::Force(Below(4) != 0);
            return "network";
        case 2:
            // The exchange stores the new state and returns the old one, so a server that was up
            // is killed and the flag turns false.
            std::exchange(m_ServerUp, !m_ServerUp) ? m_Server.Kill() : m_Server.Start();
            return "server";
        case 3:
            DynamicLinks::Open(std::array{"pipstone://link/room=AC3DE", "pipstone://link/offer=50", "pipstone://link/%",
                                          "nonsense"}[Below(4)]);
            return "link";
        default:
            Puppeteer::Type(std::array{"Ab3xy", "<b>{0}</b>\n", "\b\b😀"}[Below(3)]);
            return "type";
        }
    }

    // Must stay declared before the dice, since members are initialised in the order of
    // declaration and the dice start from it.
    const std::uint32_t m_Seed = MonkeySeed();
    std::mt19937 m_Dice{m_Seed};
    TestServer m_Server;
    bool m_ServerUp = true;
};

TEST_F(MonkeyTest, BreaksNothing)
{
    Random::Seed(m_Seed);
    Settings::Set("Server", m_Server.Url());
    Reachability::Force(true);
    Bootstrap::Launch();
    ASSERT_TRUE(StepUntil([] { return !Screen().empty(); }));

    const std::chrono::minutes length = MonkeyMinutes();
    // Filled with twelve empty entries, so that each pop finds one and the trace keeps the last
    // twelve actions.
    std::deque<std::string> latest(12);
    std::string screen;
    for (Seconds arrived{}; Clock::GameTime() < length && !HasFailure();) {
        // The exchange returns the previous name, which is compared with the new one; a change
        // restarts the stay that is measured below.
        if (std::exchange(screen, Screen()) != screen) {
            arrived = Clock::GameTime();
        }
        latest.pop_front();
        // The name was read before the action, so each entry tells where the action began, not
        // where it led.
        latest.push_back(screen + ": " + Act());
        StepFrames(1 + Below(40));

        SCOPED_TRACE(fmt::format("seed {}, {:.0f} s, after {}", m_Seed, Clock::GameTime().count(),
                                 testing::PrintToString(latest)));
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
        EXPECT_GE(Player::Coins(), 0);
        EXPECT_GE(Player::RevealUses(), 0);
        EXPECT_LT(Clock::GameTime() - arrived, LongestStay) << "This screen cannot be left";
    }
}

TEST(MonkeySeedTest, ASeedThatDoesNotFitOrParseIsAnErrorThatNamesIt)
{
    SoakSetting setting("PIPSTONE_MONKEY_SEED");

    // One more than a signed 32-bit int holds, so a parse through int would fail here.
    setting.Set("2147483648");
    EXPECT_EQ(MonkeySeed(), 2'147'483'648U);
    setting.Set("4294967295");
    EXPECT_EQ(MonkeySeed(), std::numeric_limits<std::uint32_t>::max());
    for (const char* seed : {"4294967296", "-1", "seven", ""}) {
        setting.Set(seed);
        EXPECT_THAT(MonkeySeed, testing::ThrowsMessage<std::invalid_argument>(
                                    testing::HasSubstr(fmt::format(R"(PIPSTONE_MONKEY_SEED is "{}")", seed))));
    }
}

TEST(MonkeySeedTest, ALengthThatPlaysNothingIsAnErrorThatNamesIt)
{
    SoakSetting setting("PIPSTONE_MONKEY_MINUTES");

    setting.Set("1");
    EXPECT_EQ(MonkeyMinutes(), std::chrono::minutes(1));
    // 0 and -5 lie below the minimum of 1, 2147483648 does not fit a 32-bit int, and five is not a
    // number.
    for (const char* length : {"0", "-5", "2147483648", "five"}) {
        setting.Set(length);
        EXPECT_THAT(MonkeyMinutes, testing::ThrowsMessage<std::invalid_argument>(
                                       testing::HasSubstr(fmt::format(R"(PIPSTONE_MONKEY_MINUTES is "{}")", length))));
    }
}

} // namespace
} // namespace Pipstone
