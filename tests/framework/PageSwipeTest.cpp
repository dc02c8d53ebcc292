/*
 * Opens a screen with a carousel in a started game and checks how its pages turn, by time and by
 * drags, and in which order they lie.
 */
#include "framework/localization/LocalizationManager.h"
#include "framework/navigation/NavigationStore.h"
#include "framework/navigation/UIScreen.h"
#include "framework/widgets/PageSwipeController.h"
#include "support/StartedGameTest.h"

namespace Pipstone {
namespace {

using PageSwipeTest = StartedGameTest;

TEST_F(PageSwipeTest, TurnsByItselfInACircleAndByLongSwipesOnly)
{
    Open(ScreenID::DesignIntro);
    const Ref<SceneObject> area = NavigationStore::Instance()->ActiveScreen()->Object()->Find("Carousel");
    const Ref<PageSwipeController> carousel = area->GetComponent<PageSwipeController>();
    const float start = area->Find("Pages")->Position().X;
    // Each wait is just long enough for one turn, and after page 3 comes page 1 again.
    for (const int page : {2, 3, 1}) {
        Step(3.1s);
        EXPECT_EQ(carousel->CurrentPage(), page);
    }
    // Each drag starts from the page the last one left: on page 1 a swipe back stays put, 60 is
    // too short to turn, and 200 turns one page.
    for (const auto& [distance, page] : {std::pair{200.0F, 1}, {-60.0F, 1}, {-200.0F, 2}, {-200.0F, 3}, {200.0F, 2}}) {
        Puppeteer::Drag(area->CanvasPosition(), area->CanvasPosition() + Vec2{distance, 0});
        EXPECT_EQ(carousel->CurrentPage(), page) << distance;
    }
    Step(1s);
    // Page 2 lies one carousel width along, reached once the slide has had time to end.
    EXPECT_FLOAT_EQ(area->Find("Pages")->Position().X, start - area->Size().X);
}

TEST_F(PageSwipeTest, KeepsItsOrderInALanguageReadFromRightToLeft)
{
    LocalizationManager::Instance()->ChangeLanguage("ar");
    Open(ScreenID::DesignIntro);
    const Ref<SceneObject> area = NavigationStore::Instance()->ActiveScreen()->Object()->Find("Carousel");
    EXPECT_LT(area->Find("Pip1")->CanvasPosition().X, area->Find("Pip2")->CanvasPosition().X);
}

} // namespace
} // namespace Pipstone
