/*
 * Sets out the game's collectable pictures on one canvas and saves a screenshot of it.
 * LayOutCollectables gathers sprites from the theme and portrait databases and hands them, group
 * by group, to a ContactSheet, which makes a scene object for each sprite. The Application is
 * created before this and lives until the screenshot has been taken.
 */
#include "base/Folders.h"
#include "engine/Application.h"
#include "engine/Puppeteer.h"
#include "engine/widgets/Controls.h"
#include "framework/essentials/AssetBundleManager.h"
#include "profile/catalogues/PortraitDatabase.h"
#include "profile/catalogues/ThemeDatabase.h"

#include <iostream>

namespace Pipstone {
namespace {

constexpr int SheetWidth = 1440;
constexpr float Margin = 24;
constexpr float Gap = 6;

/// Lays pictures on the canvas in rows, from the top down.
class ContactSheet {
public:
    /// The pictures share the width in `columns`, and are `aspect` times as high as wide.
    void Add(const std::vector<Sprite>& sprites, int columns, float aspect = 1)
    {
        // A row has one gap fewer than it has columns, so a gap is added before dividing. With 6
        // columns the step is (1440 - 48 + 6) / 6 = 233 and a picture is 227 wide, which fills the
        // row from margin to margin.
        const float step = (SheetWidth - (2 * Margin) + Gap) / static_cast<float>(columns);
        const Vec2 size{step - Gap, (step - Gap) * aspect};
        for (std::size_t index = 0; index < sprites.size(); ++index) {
            const auto column = static_cast<float>(index % columns);
            // A new row moves the lower edge down before its first picture is placed, so a row
            // left part full needs no closing step.
            if (column == 0) {
                m_Bottom += size.Y + Gap;
            }
            const Ref<SceneObject> picture = SceneObject::Instantiate(UIAsset("Kit/Picture.qml"));
            picture->SetSize(size);
            picture->SetPosition({Margin + (column * step) + (size.X / 2), m_Bottom - (size.Y / 2)});
            picture->AddComponent<Image>()->SetSprite(sprites[index]);
        }
        m_Bottom += Margin;
    }

private:
    float m_Bottom = Margin;
};

std::vector<Sprite> LogosOf(const std::vector<ISelectorItem*>& items)
{
    std::vector<Sprite> logos;
    std::ranges::transform(items, std::back_inserter(logos), &ISelectorItem::GetLogo);
    return logos;
}

void LayOutCollectables()
{
    ContactSheet sheet;
    for (const ISelectorItem* item : ThemeDatabase::GetBoneSelectors()) {
        const BoneTheme& theme = ThemeDatabase::GetBoneTheme(item->ID());
        std::vector<Sprite> bones = theme.GetBoneSpriteList();
        bones.insert(bones.end(), {theme.GetBackSprite(), theme.GetAdversary()});
        sheet.Add(bones, 30, 2);
    }
    sheet.Add(LogosOf(ThemeDatabase::GetBoneSelectors()), 8);
    sheet.Add(LogosOf(ThemeDatabase::GetBoardSelectors()), 6);
    sheet.Add(LogosOf(ThemeDatabase::GetScreenSelectors()), 6);

    std::vector<Sprite> portraits = LogosOf(PortraitDatabase::GetList());
    portraits.insert(portraits.end(), {PortraitDatabase::AIPlayer(), PortraitDatabase::SearchingPlayers()});
    sheet.Add(portraits, 9);
}

} // namespace
} // namespace Pipstone

/// Draws every collectable with the game's own engine, for docs/collectables.png.
int main(int argc, char** argv)
try {
    using namespace Pipstone;

    // The exit code is 2 for wrong usage and 1 for a failure while running.
    if (argc != 3) {
        std::cerr << "Usage: pipstone-contact-sheet SCRATCH_DATA_FOLDER PICTURE.png\n";
        return 2;
    }
    const Application application({.CanvasWidth = SheetWidth});
    SetDataFolder(argv[1]);
    LayOutCollectables();
    Puppeteer::StepFrames(1);
    Puppeteer::SaveScreenshot(argv[2]);
    return 0;
} catch (const std::exception& error) {
    std::cerr << "pipstone-contact-sheet: " << error.what() << '\n';
    return 1;
}
