/*
 * Builds each screen and widget template under each theme in turn, and fails with the template's
 * name if building throws or anything is logged as an error.
 */
#include "framework/essentials/AssetBundleManager.h"
#include "framework/navigation/NavigationStore.h"
#include "support/GameTest.h"

namespace Pipstone {
namespace {

using TemplatesTest = GameTest;

TEST_F(TemplatesTest, EveryTemplateBuildsInEveryThemeWithNoWarningAndNothingUnbound)
{
    for (const char* bundle : {"ui", "bones", "backgrounds", "portraits"}) {
        AssetBundleManager::Instance()->LoadBundle(bundle);
    }
    std::vector<UITheme> themes = NavigationStore::Instance()->Themes();
    themes.push_back(NavigationStore::Instance()->DefaultTheme());

    for (const UITheme& theme : themes) {
        NavigationStore::Instance()->SetTheme(theme.Name);
        // The qmldir asset serves only to reach its bundle, whose names are then listed.
        for (const std::string& name : UIAsset("Kit/qmldir").Bundle->AssetNames()) {
            if (name.ends_with(".qml") && !name.starts_with("Kit/")) {
                EXPECT_NO_THROW(SceneObject::Verify(UIAsset(name))) << name;
                // A frame runs before the log is read, so trouble that shows only then is still
                // blamed on this template.
                StepFrames(1);
                EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << name << " in " << theme.Name;
            }
        }
    }
}

} // namespace
} // namespace Pipstone
