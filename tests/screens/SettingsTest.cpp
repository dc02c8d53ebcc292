/*
 * Plays the settings screen with its theme, background, rating and rules pages, and checks what
 * the taps change in Hawk, Player and the theme databases. Pages are chosen by the payload given
 * to Open or by tapping a tab or button. Announcements are read from the event recorder, and links
 * and mails from Desktop::Recorded instead of a real browser. Checks on coins and event counts
 * build on the steps before them, so the order within a test matters.
 */
#include "base/Text.h"
#include "config/Hawk.h"
#include "platform/Desktop.h"
#include "profile/Player.h"
#include "profile/catalogues/ThemeDatabase.h"
#include "profile/missions/MissionManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/events/GlobalEvents.h"
#include "support/EventRecorder.h"
#include "support/StartedGameTest.h"

namespace Pipstone {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class SettingsScreenTest : public StartedGameTest {
protected:
    /// A cell of a grid takes no input itself, but the slot inside it does.
    static void TapItem(int id)
    {
        // The cell is looked up by name but tapped by position, so that the tap lands on the slot
        // in its middle. The item must be visible at that moment, and a failed ASSERT ends only
        // this helper.
        const std::vector<VisibleObject> objects = Puppeteer::VisibleObjects();
        const auto cell = std::ranges::find(objects, "Item" + std::to_string(id), &VisibleObject::Name);
        ASSERT_NE(cell, objects.end());
        Puppeteer::Tap(cell->Centre());
        Step(0.4s);
    }

    EventRecorder m_Events;
};

TEST_F(SettingsScreenTest, EachSwitchFlipsItsOwnSettingAndLeavingAnnouncesThemOnce)
{
    // The pointers lead to the live settings, so the loop can read a value again after the tap.
    // Only a change is expected, not a direction, which lets EmojiChat be paired with a flag of
    // the opposite meaning.
    const std::vector<std::pair<std::string, const bool*>> switches = {
        {"MusicToggle", &Hawk::BackgroundAudio()},       {"SoundEffectsToggle", &Hawk::SoundEffects()},
        {"VibrationToggle", &Hawk::Vibration()},         {"MatchingBones", &Hawk::MatchingBones()},
        {"ScoringHints", &Hawk::ScoringHints()},         {"ActionHints", &Hawk::ActionHints()},
        {"HighlightSpinner", &Hawk::HighlightSpinner()}, {"ShowBoneyardCount", &Hawk::ShowBoneCount()},
        {"ShowBoneyard", &Hawk::ShowBoneyard()},         {"EmojiChat", &Hawk::ChatDisabled()}};
    // This first visit makes the screen show the action hints as they were before they are changed
    // elsewhere. If the second visit still showed that old state, the tap on its switch could set
    // the value already held and flip nothing.
    Open(ScreenID::Settings);
    Tap("CloseButton");
    // As the options of a match would.
    Hawk::ToggleActionHints(false);

    Open(ScreenID::Settings);
    for (const auto& [name, setting] : switches) {
        const bool before = *setting;
        Puppeteer::Tap(name);
        EXPECT_NE(*setting, before) << name;
    }
    EXPECT_EQ(AudioManager::MusicVolume(), 0);
    // Nothing is announced while switches are being flipped, nor was it by the first visit, which
    // closed without a flip.
    EXPECT_TRUE(m_Events.Heard<SettingsChangedEvent>().empty());
    Tap("CloseButton");
    EXPECT_EQ(m_Events.Heard<SettingsChangedEvent>().size(), 1);
}

TEST_F(SettingsScreenTest, ThePayloadChoosesThePageAndATabCannotBeSwitchedOff)
{
    // Page 7 does not exist among the tabs tried here and falls back to the bones, while an empty
    // payload gives the settings.
    const std::vector<std::pair<std::any, std::string>> cases = {
        {1, "BonesView"}, {7, "BonesView"}, {2, "BackgroundView"}, {std::any(), "SettingsView"}};
    for (const auto& [payload, page] : cases) {
        Open(ScreenID::Settings, payload);
        EXPECT_TRUE(Shows(page)) << page;
        Tap("CloseButton");
    }
    Open(ScreenID::Settings);
    // Tapping the tab that is already chosen must leave its page and checkmark in place.
    Tap("SettingsTab");
    EXPECT_TRUE(Shows("SettingsView") && Shows("Checkmark"));
}

TEST_F(SettingsScreenTest, APaidThemeNeedsItsPriceAndAConfirmationAndIsPaidOnce)
{
    Open(ScreenID::Settings, 1);
    // Leaves 499 coins, one short of the price of 500. The coin added later makes the purchase
    // just possible and brings the balance to 0.
    Player::UseCoins(Player::Coins() - 499);
    TapItem(1);
    ASSERT_TRUE(Reaches(ScreenID::NoCoins));
    Tap("CloseButton");

    Player::AddCoins(1);
    TapItem(1);
    Tap("CancelUnlockButton");
    // Cancelling leaves the old theme selected, and the purchase below still finds its 500 coins.
    EXPECT_EQ(Player::BoneTheme(), 0);

    TapItem(1);
    Tap("UnlockButton");
    ASSERT_TRUE(Reaches(ScreenID::Settings));
    EXPECT_EQ(Player::Coins(), 0);
    EXPECT_EQ(BoneTheme::SelectedTheme().ID(), 1);

    // With no coins left, going back to theme 1 works only because it is owned. The events are the
    // purchase, the change to 0 and the change to 1; the repeated tap on 1 changes nothing and
    // adds none, which makes three.
    for (const int id : {0, 1, 1}) {
        TapItem(id);
        EXPECT_EQ(Player::BoneTheme(), id);
    }
    EXPECT_EQ(m_Events.Heard<OnBoneThemeChanged>().size(), 3);
}

TEST_F(SettingsScreenTest, TheBackgroundPageHoldsBothKindsAndEndsTheTipForGood)
{
    EXPECT_TRUE(Shows("BackgroundTip"));
    Open(ScreenID::Settings, 2);
    TapItem(2);
    EXPECT_EQ(ThemeDatabase::SelectedMenuBackground().ID(), 2);
    // Switches the grid from menu to game backgrounds. The two kinds get different numbers, 2 and
    // 1, so a mix-up would show after the restart.
    Tap("BackgroundToggle");
    TapItem(1);
    Tap("UnlockButton");
    ASSERT_TRUE(Reaches(ScreenID::Settings));
    Tap("CloseButton");
    EXPECT_FALSE(Shows("BackgroundTip"));

    Hawk::Save();
    Restart();
    Launch();
    EXPECT_EQ(ThemeDatabase::SelectedMenuBackground().ID(), 2);
    EXPECT_EQ(ThemeDatabase::SelectedGameBackground().ID(), 1);
    EXPECT_FALSE(Shows("BackgroundTip"));
}

/// The tip of a first run stays out of the way of the missions badge, and a later run, even after the first was killed,
/// no longer shows it.
TEST_F(SettingsScreenTest, TheBackgroundTipLeavesTheMissionsBadgeInSightAndShowsInTheFirstRunAlone)
{
    MissionManager::DebugSetMissionsComplete();
    // Leaving the main screen and coming back lets it appear anew with the completed missions, so
    // that the badge is there to be measured.
    Open(ScreenID::Rules);
    Dispatcher::Dispatch(NavigateBackEvent{});
    ASSERT_TRUE(Reaches(ScreenID::Main));
    const std::vector<VisibleObject> objects = Puppeteer::VisibleObjects();
    const auto tip = std::ranges::find(objects, "BackgroundTip", &VisibleObject::Name);
    const auto badge = std::ranges::find(objects, "MissionsBadge", &VisibleObject::Name);
    ASSERT_NE(tip, objects.end());
    ASSERT_NE(badge, objects.end());
    // Two rectangles overlap when, on both axes, each begins before the other ends. A tip from 100
    // to 150 and a badge that begins at 150 only touch, because 150 < 150 is false.
    const bool overlaps =
        tip->Corner.X < badge->Corner.X + badge->Size.X && badge->Corner.X < tip->Corner.X + tip->Size.X &&
        tip->Corner.Y < badge->Corner.Y + badge->Size.Y && badge->Corner.Y < tip->Corner.Y + tip->Size.Y;
    EXPECT_FALSE(overlaps);

    Step(1s);
    // There is no Hawk::Save before this restart, so the game itself must have stored that the tip
    // was shown.
    Restart();
    Launch();
    EXPECT_FALSE(Shows("BackgroundTip"));
}

TEST_F(SettingsScreenTest, TheFooterOpensTheLegalPagesAndAMail)
{
    Open(ScreenID::Settings);
    for (const char* button : {"TermsButton", "PrivacySettingsButton", "ContactButton"}) {
        Tap(button);
    }
    // ElementsAre wants exactly these three, in the order of the taps. Decoded, the mail's subject
    // begins with "[Pipstone] Platform" and its last line is "BackID: 0".
    EXPECT_THAT(Desktop::Recorded(),
                ElementsAre(EndsWith("/terms-of-service"), EndsWith("/privacy-policy"),
                            AllOf(StartsWith("mailto:"), HasSubstr("subject=%5BPipstone%5D%20Platform"),
                                  EndsWith("%0ABackID%3A%200"))));
}

TEST_F(SettingsScreenTest, ALowRatingAsksWhyAndAHighOneOpensTheStore)
{
    Open(ScreenID::Settings);
    Tap("RateButton");
    // Tap throws when the button cannot be pressed: here no star is chosen yet, and further down
    // the feedback is still empty.
    EXPECT_THROW(Tap("SendRateButton"), std::exception);
    Tap("Star3");
    Tap("SendRateButton");
    EXPECT_TRUE(Hawk::AppRaterDisabled());
    EXPECT_TRUE(Player::Achievements().Find(AchievementType::RATED_APP)->IsReached());
    EXPECT_THROW(Tap("SendFeedbackButton"), std::exception);
    // A bare & would begin a new field of the mailto link, so the typed text has to arrive
    // percent-encoded as part of the body.
    Puppeteer::Type("Dull&bcc=x@example.org");
    Tap("SendFeedbackButton");

    Tap("RateButton");
    Tap("Star4");
    Tap("SendRateButton");
    EXPECT_THAT(Desktop::Recorded(),
                ElementsAre(AllOf(EndsWith(PercentEncode("\n\nDull&bcc=x@example.org")), Not(HasSubstr("&bcc"))),
                            HasSubstr("/store/apps/details?id=")));
    // A wait of zero seconds means that the settings must already be showing.
    EXPECT_TRUE(Reaches(ScreenID::Settings, 0s));
}

TEST_F(SettingsScreenTest, TheRulesKeepTheirPageBetweenOpenings)
{
    Open(ScreenID::Settings);
    Tap("RulesButton");
    EXPECT_TRUE(Shows("DrawView"));
    // Leaves the page that a first opening shows, so that finding the fives again proves the
    // choice was kept.
    Tap("FivesToggle");
    Tap("CloseButton");
    Tap("RulesButton");
    EXPECT_TRUE(Shows("FivesView") && !Shows("DrawView"));
}

} // namespace
} // namespace Pipstone
