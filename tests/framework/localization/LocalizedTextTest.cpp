/*
 * Checks the way from a localization key, or a literal, to the text on a label. Caption and Group
 * sit on the same scene object, so what is set through the MultiLabel can be read back from the
 * Label. The language belongs to the shared LocalizationManager, so tests that depend on it choose
 * it first.
 */
#include "engine/Display.h"
#include "framework/essentials/AssetBundleManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/widgets/MultiLabel.h"
#include "support/GameTest.h"

namespace Pipstone {
namespace {

class LocalizedTextTest : public GameTest {
protected:
    Ref<Label> Caption = SceneObject::Instantiate(UIAsset("Kit/Label.qml"))->AddComponent<Label>();
    Ref<MultiLabel> Group = Caption->Object()->AddComponent<MultiLabel>();
};

TEST_F(LocalizedTextTest, LineBreaksComeBeforeUpperCaseAndArgumentsStayAsTheyAre)
{
    // The raw string holds a backslash and an n, not a line break. Breaks are replaced first,
    // since upper case would turn the pair into \N and hide it. The argument goes in after that,
    // so its own \n and {1} are not processed, though it is still put in upper case.
    LocalizationGlyphsetExt::SetLocalizedTextLiteral(Caption, R"(a\nb {0})", FontKeyEnum::HEAVY, TextCase::Upper,
                                                     Arguments(R"({1}\n)"));
    EXPECT_EQ(Caption->Text(), "A\nB {1}\\N");
    EXPECT_EQ(LocalizationGlyphsetExt::ReverseNumbers("12 ab 30"), "21 ab 03");
}

TEST_F(LocalizedTextTest, ACountOfOneReadsRight)
{
    struct Case {
        std::string_view Language;
        int Coins;
        std::string_view Shown;
    };
    // Russian needs three forms, here for 1, 3 and 25, and the Arabic text for one has no digit at
    // all.
    for (const auto& [language, coins, shown] : {Case{"en", 1, "Collect 1 coin"},
                                                 {"en", 500, "Collect 500 coins"},
                                                 {"de", 1, "Sammle 1 Münze"},
                                                 {"ru", 1, "Соберите 1 монету"},
                                                 {"ru", 3, "Соберите 3 монеты"},
                                                 {"ru", 25, "Соберите 25 монет"},
                                                 {"ar", 1, "اجمع عملة واحدة"},
                                                 {"tr", 1, "1 altın topla"}}) {
        LocalizationManager::Instance()->ChangeLanguage(language);
        Group->SetLocalizedText(LocalizationKeyEnum::COLLECT_COINS, coins);
        EXPECT_EQ(Caption->Text(), shown);
    }
    LocalizationManager::Instance()->ChangeLanguage("de");
    // The number is the second argument here, so the singular must be chosen from it and not from
    // the text before it.
    Group->SetLocalizedText(LocalizationKeyEnum::WIN_BLOCK_ROUND_ADV_BONES, "Block", 1);
    EXPECT_EQ(Caption->Text(), "Beende eine Runde Block, während dein Gegner mindestens 1 Stein hat");
}

TEST_F(LocalizedTextTest, WhatIsMissingShowsItsNameAndAnUnknownLanguageIsEnglish)
{
    LocalizationManager::Instance()->ChangeLanguage("xx");
    EXPECT_EQ(LocalizationManager::Instance()->CurrentLanguageCode(), "en");
    EXPECT_EQ(LocalizationManager::Instance()->GetTextValue("NO_SUCH_TEXT"), "[NO_SUCH_TEXT]");
    Group->SetLocalizedText(LocalizationKeyEnum::None);
    EXPECT_EQ(Caption->Text(), "[No Translation Assigned]");
}

TEST_F(LocalizedTextTest, ASystemLanguageGetsTheVarietyOfItThatWeHave)
{
    // A bare language finds its regional or script form, an unknown region falls back to the
    // language, and case does not matter. "fry" must not be taken for a language that merely
    // shares its first letters.
    for (const auto& [system, shown] :
         {std::pair{"pt", "pt-br"}, {"zh", "zh-hans"}, {"DE-at", "de"}, {"pt-br", "pt-br"}, {"fry", "en"}}) {
        LocalizationManager::Instance()->ChangeLanguage(system);
        EXPECT_EQ(LocalizationManager::Instance()->CurrentLanguageCode(), shown) << system;
    }
}

TEST_F(LocalizedTextTest, TheMenusAreMirroredWhileTheLanguageReadsFromRightToLeft)
{
    const Ref<SceneObject> plane =
        SceneObject::Instantiate(UIAsset("Kit/PanelRoot.qml"), SceneObject::Layer(CanvasLayer::Panels));
    const Ref<SceneObject> back = SceneObject::Instantiate(UIAsset("Kit/Header.qml"), plane)->Find("CloseButton");
    // Arabic comes twice, so the mirroring has to be undone and applied again rather than only set
    // once. The frame between the change and the check lets the layout follow.
    for (const auto& [language, mirrored] : {std::pair{"ar", true}, {"de", false}, {"ar", true}, {"en", false}}) {
        LocalizationManager::Instance()->ChangeLanguage(language);
        StepFrames(1);
        EXPECT_EQ(back->CanvasPosition().X > Display::Size().X / 2, mirrored) << language;
    }
}

TEST_F(LocalizedTextTest, ANewCountReplacesTheRunningOneAndEndsExactly)
{
    // Left running, this count would go on writing for five seconds, without the "+" and "!" of
    // the second one.
    Group->AnimateIntText(0, 1000, "", "", 5s);
    Group->AnimateIntText(100, 0, "+", "!", 1s);
    Step(0.5s);
    // Halfway from 100 to 0 is 50. Frame timing may already have carried it to 49.
    EXPECT_THAT(Caption->Text(), testing::AnyOf("+50!", "+49!"));
    Step(1s);
    EXPECT_EQ(Caption->Text(), "+0!");
}

} // namespace
} // namespace Pipstone
