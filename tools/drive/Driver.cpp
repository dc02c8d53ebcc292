/*
 * Lets another program play and inspect the running game through lines of text. ServeStandardInput
 * reads a line, Execute looks its first word up in a table of commands, and the rest of the line
 * goes to the command found. The helpers at the top check arguments and throw when one is wrong,
 * and Execute turns that into a JSON answer, so a bad command does not end the session. Errors
 * that the game logs gather in a list until the state command hands them over.
 */
#include "drive/Driver.h"

#include "ads/toolkit/AdsManager.h"
#include "base/JsonValue.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "config/Hawk.h"
#include "drive/SamplePayloads.h"
#include "drive/TablePlayer.h"
#include "engine/FrameLoop.h"
#include "engine/Puppeteer.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/navigation/NavigationStore.h"
#include "framework/navigation/UIScreen.h"
#include "platform/CrashReporter.h"
#include "platform/Desktop.h"
#include "platform/DynamicLinks.h"
#include "platform/Reachability.h"
#include "shell/events/GlobalEvents.h"

#include <fstream>
#include <iostream>

namespace Pipstone {
namespace {

std::optional<std::vector<float>> TryNumbers(const std::string& text, std::size_t count)
{
    // Doubled spaces leave empty words, which are passed over, but another word that is no number
    // spoils the whole text. A wrong count does too, so the caller gets exactly count numbers or
    // nothing.
    std::vector<float> numbers;
    for (const std::string& word : Split(text, ' ')) {
        if (const std::optional<float> number = ParseNumber<float>(word)) {
            numbers.push_back(*number);
        } else if (!word.empty()) {
            return std::nullopt;
        }
    }
    return numbers.size() == count ? std::optional(numbers) : std::nullopt;
}

template <class T>
T Require(std::optional<T> value, std::string_view expected)
{
    if (!value) {
        throw std::invalid_argument(fmt::format("Expected {}", expected));
    }
    return *value;
}

Seconds Span(const std::string& text, double lowest, double highest)
{
    const std::optional<double> seconds = ParseNumber<double>(text);
    // An empty optional compares as less than a number, so text that does not parse fails the
    // first test and is refused like a value out of range.
    return Seconds(Require(seconds >= lowest && seconds <= highest ? seconds : std::nullopt,
                           fmt::format("seconds from {} to {}", lowest, highest)));
}

bool OnOrOff(const std::string& state)
{
    // The optional holds false for off, and Require looks at whether there is a value and not at
    // what it is, so off passes and a word such as yes throws.
    return Require(state == "on" || state == "off" ? std::optional(state == "on") : std::nullopt, "on or off");
}

/// "WIDTHxHEIGHT", in pixels of a window that a screen could hold.
std::pair<int, int> WindowSize(const std::string& text)
{
    static constexpr int Smallest = 64;
    static constexpr int Largest = 8192;
    const std::vector<std::string> sides = Split(text, 'x');
    const auto side = [](const std::string& number) {
        const std::optional<int> pixels = ParseNumber<int>(number);
        return pixels >= Smallest && pixels <= Largest ? pixels : std::nullopt;
    };
    // Exactly two sides are needed: 800x600 gives both, while 800 and 800x600x2 give none and are
    // refused.
    const std::optional<int> width = sides.size() == 2 ? side(sides[0]) : std::nullopt;
    const std::optional<int> height = sides.size() == 2 ? side(sides[1]) : std::nullopt;
    // The limits are spelt out in this text, so a change to Smallest or Largest must be made here
    // as well.
    const std::string_view expected = "WIDTHxHEIGHT, each from 64 to 8192";
    return {Require(width, expected), Require(height, expected)};
}

ScreenID ScreenNamed(const std::string& name)
{
    return Require(ParseEnum<ScreenID>(name), "the name of a screen");
}

void PlayUntil(const std::string& name)
{
    // A moment counts as half a second: 7200 of them make 3600 seconds. The limit ends the search
    // for a screen that play does not reach.
    constexpr int MomentsInAnHour = 7200;
    const ScreenID screen = ScreenNamed(name);
    for (int moment = 0; !NavigationStore::Instance()->IsScreenActive(screen); ++moment) {
        if (moment == MomentsInAnHour) {
            throw std::runtime_error("An hour of play did not lead to " + name);
        }
        PlayAMoment(PlayStyle::Taps);
    }
}

/// Switches the ads on, as the remote configuration may, and shows an ad of the format once one has loaded. The
/// banner is only asked for: it shows on the main scene, where the game keeps it.
void ShowAd(const std::string& name)
{
    struct Format {
        std::string_view Name;
        bool (*IsLoaded)();
        void (*Show)();
    };
    static const std::array Formats{
        Format{"Banner", [] { return true; },
               [] { AdsManager::RequestBanner({.BannerType = BannerType::FullWidth, .IsTop = false}); }},
        Format{"Interstitial", AdsManager::HasInterstitial, AdsManager::ShowInterstitial},
        Format{"Rewarded", AdsManager::HasRewarded, [] { AdsManager::ShowRewarded({}, {}); }},
        Format{"AppOpen", AdsManager::HasAppOpenAd, AdsManager::ShowAppOpenAd},
    };
    // The name is looked up before the ads are switched on, so a wrong one changes nothing.
    const auto* format = std::ranges::find(Formats, name, &Format::Name);
    if (format == Formats.end()) {
        throw std::invalid_argument("Expected Banner, Interstitial, Rewarded or AppOpen");
    }
    Hawk::AdsConfig().Active = true;
    AdsManager::CanUpdate() = {.Banner = true, .Interstitial = true, .Rewarded = true, .AppOpen = true};
    AdsManager::ForceUpdate(AdsManager::CanUpdate());
    // The wait steps the game by 0.1 s at most 100 times, and the ten seconds in the message
    // follow from that.
    constexpr int TenthsToLoad = 100;
    for (int tenth = 0; !format->IsLoaded(); ++tenth) {
        if (tenth == TenthsToLoad) {
            throw std::runtime_error("No ad loaded in ten seconds: " + name);
        }
        Puppeteer::Step(0.1s);
    }
    format->Show();
}

} // namespace

// Both subscriptions write to m_Errors through this, so the driver has to stay where it was built.
// The class declares m_Errors ahead of them, so it is built before them and destroyed after them,
// and a late report still finds a live list. Keep that order.
Driver::Driver()
    : m_LoggedErrors(Log::Subscribe([this](const LogEntry& entry) {
          if (entry.Type != LogType::Log && entry.Type != LogType::Warning) {
              m_Errors.push_back(entry.Message);
          }
      })),
      m_CrashReports(
          CrashReporter::Reported().Subscribe([this](std::string_view message) { m_Errors.emplace_back(message); }))
{
    AddInputCommands();
    AddDeviceCommands();
    AddTestCommands();
}

void Driver::ServeStandardInput()
{
    // Quitting is tested before reading, or the loop would wait for one more line after a quit
    // command.
    for (std::string line; !FrameLoop::IsQuitting() && std::getline(std::cin, line);) {
        // Flushed so that a caller who waits for the answer before sending more gets it through a
        // pipe.
        std::cout << Execute(line) << '\n' << std::flush;
    }
    FrameLoop::Quit();
    while (!FrameLoop::HasEnded()) {
        Puppeteer::StepFrames(1);
    }
}

std::string Driver::Execute(const std::string& line)
{
    const std::string_view command = Trim(line);
    const std::string name(command.substr(0, command.find(' ')));
    try {
        // Handled apart from the table, whose commands return nothing, because it has an answer of
        // its own.
        if (name == "state") {
            return State();
        }
        if (!m_Commands.contains(name)) {
            throw std::invalid_argument("There is no command called " + name);
        }
        // Skips the name and one space: "tap Play" leaves "Play". For a bare "back" the start
        // would be 5 in a text of 4, where substr throws, so it is held to 4 and the argument is
        // empty.
        m_Commands.at(name)(std::string(command.substr(std::min(name.size() + 1, command.size()))));
        return JsonText({{"ok", true}});
    } catch (const std::exception& error) {
        return JsonText({{"ok", false}, {"error", error.what()}});
    }
}

std::string Driver::State()
{
    const Ref<UIScreen> screen = NavigationStore::Instance()->ActiveScreen();
    Json panels = Json::array();
    for (const PanelID panel : NavigationStore::Instance()->ActivePanels()) {
        panels.push_back(EnumName(panel));
    }
    Json objects = Json::array();
    for (const VisibleObject& object : Puppeteer::VisibleObjects()) {
        objects.push_back({{"name", object.Name},
                           {"rect",
                            {std::lround(object.Corner.X), std::lround(object.Corner.Y), std::lround(object.Size.X),
                             std::lround(object.Size.Y)}},
                           {"text", object.Text},
                           {"input", object.TakesInput}});
    }
    // Taking the errors also empties the list, so an error is reported in one answer and not
    // again.
    return JsonText({{"ok", true},
                     {"screen", screen ? EnumName(screen->ID()) : ""},
                     {"panels", std::move(panels)},
                     {"objects", std::move(objects)},
                     {"errors", std::exchange(m_Errors, {})}});
}

void Driver::AddInputCommands()
{
    m_Commands["step"] = [](const std::string& seconds) { Puppeteer::Step(Span(seconds, 0, 1e6)); };
    m_Commands["tap"] = [](const std::string& target) {
        const auto point = TryNumbers(target, 2);
        // Two numbers are a point and other text is the name of a target, so "120 40" is tapped as
        // a place even if something bears that name.
        point ? Puppeteer::Tap(Vec2{point->at(0), point->at(1)}) : Puppeteer::Tap(target);
    };
    m_Commands["drag"] = [](const std::string& points) {
        const std::vector<float> numbers = Require(TryNumbers(points, 4), "X1 Y1 X2 Y2");
        Puppeteer::Drag({numbers[0], numbers[1]}, {numbers[2], numbers[3]});
    };
    m_Commands["type"] = Puppeteer::Type;
    m_Commands["back"] = [](const std::string&) { Puppeteer::PressBack(); };
    m_Commands["shot"] = Puppeteer::SaveScreenshot;
}

void Driver::AddDeviceCommands()
{
    m_Commands["pause"] = [](const std::string&) { FrameLoop::SetPaused(true); };
    m_Commands["resume"] = [](const std::string&) { FrameLoop::SetPaused(false); };
    m_Commands["quit"] = [](const std::string&) { FrameLoop::Quit(); };
    // Unlike step, this accepts a negative span, so the clock can be set back as well as forward.
    m_Commands["skip"] = [](const std::string& seconds) { Clock::Skip(Span(seconds, -1e9, 1e9)); };
    m_Commands["link"] = DynamicLinks::Open;
    m_Commands["net"] = [](const std::string& state) { Reachability::Force(OnOrOff(state)); };
}

void Driver::AddTestCommands()
{
    m_Commands["open"] = [](const std::string& name) {
        Dispatcher::Dispatch(NavigateEvent{.ScreenID = ScreenNamed(name)});
    };
    m_Commands["sample"] = [](const std::string& name) {
        const ScreenID screen = ScreenNamed(name);
        Dispatcher::Dispatch(NavigateEvent{.ScreenID = screen, .Payload = SamplePayload(screen)});
    };
    m_Commands["play"] = PlayUntil;
    m_Commands["panel"] = [](const std::string& name) {
        Dispatcher::Dispatch(OpenPanelEvent{.PanelID = Require(ParseEnum<PanelID>(name), "the name of a panel")});
    };
    m_Commands["paste"] = [](const std::string& path) { std::ofstream(path) << Desktop::Clipboard(); };
    m_Commands["home"] = [](const std::string&) { Dispatcher::Dispatch(NavigateMainScreenEvent{}); };
    m_Commands["message"] = [](const std::string& keys) {
        // A box is dispatched for each key in turn, so one command can ask for several.
        for (const std::string& key : Split(keys, ' ')) {
            Dispatcher::Dispatch(ShowMessageBoxEvent{.MessageText = KeyFromName(key), .ForceCancel = true});
        }
    };
    m_Commands["notice"] = [](const std::string& keys) {
        const std::vector<std::string> names = Split(keys, ' ');
        if (names.size() != 2 && names.size() != 3) {
            throw std::invalid_argument("Expected TITLE DESCRIPTION [GLYPH]");
        }
        Dispatcher::Dispatch(ShowNotification{.Title = KeyFromName(names[0]),
                                              .Description = KeyFromName(names[1]),
                                              .Logo = names.size() == 3 ? Sprite::Glyph(names[2]) : Sprite()});
    };
    m_Commands["language"] = [](const std::string& code) { LocalizationManager::Instance()->ChangeLanguage(code); };
    m_Commands["ad"] = ShowAd;
    m_Commands["theme"] = [](const std::string& name) { Dispatcher::Dispatch(ChangeUIThemeEvent{.ThemeName = name}); };
    m_Commands["window"] = [](const std::string& size) {
        const auto [width, height] = WindowSize(size);
        Puppeteer::ResizeWindow(width, height);
    };
    m_Commands["draw"] = [](const std::string& state) {
        // Off does not end drawing altogether: it leaves frames to be drawn when asked for.
        Puppeteer::SetDrawing(OnOrOff(state) ? Puppeteer::Drawing::EveryFrame : Puppeteer::Drawing::WhenAsked);
    };
}

} // namespace Pipstone
