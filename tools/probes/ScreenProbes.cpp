/*
 * Exercises camera framing, the mapping between pointer, canvas and world coordinates, and the
 * size of a texture atlas, each in a small scene that a person works by hand. A probe prepares its
 * scene in OnCreate or OnStart, and results go to the log or to m_Output. The camera probes gather
 * the boxes that AddTile returns in m_Total and derive an orthographic size from its longer side.
 * The two probes that follow the pointer work out their figures again in Update. No probe shares
 * its own fields with another.
 */
#include "Probe.h"
#include "base/Log.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/widgets/PointerArea.h"
#include "profile/logs/MatchLogs.h"
#include "services/webapi/OfflinePersistentData.h"

#include <algorithm>
#include <bit>

namespace Pipstone {
namespace {

// Height over width, so a portrait display gives more than 1: 1000 by 2000 pixels give 2.
float AspectRatio()
{
    return Display::Size().Y / Display::Size().X;
}

/// Fits the camera around a few tiles.
class CameraScalerTest final : public Probe {
    void OnCreate() override
    {
        for (const Vec2 position : {Vec2{-1, 0}, {0.5F, 1}, {2, -0.5F}}) {
            m_Total = m_Total.Encapsulating(AddTile(position));
        }
        m_MainCamera->Look({}, 1);
        AddAction("Resize", [this] { Resize(); });
    }

    void Resize()
    {
        // The floor of 1 keeps the camera from closing in on a very small total.
        const float side = std::max({m_Total.Size().X, m_Total.Size().Y, 1.0F});
        // Half the side times height over width is the half height at which the side just fills
        // the display's width. With a side of 3 on a display twice as high as wide, that is 3 * 2
        // * 0.5 = 3, and the margin makes it 3.15.
        m_MainCamera->Look(m_Total.Center, (side * AspectRatio() * 0.5F) + 0.15F);
        Log::Info("AspectRatio: {} CameraSize: {}", AspectRatio(), m_MainCamera->OrthographicSize());
    }

    Bounds m_Total;
};

/// Fits the camera to the free area while a diagonal of tiles grows.
class ScreenTester final : public Probe {
    void OnStart() override
    {
        Clear();
        AddAction("AddNewTile", [this] { AddNewTile(); });
        AddAction("Clear", [this] { Clear(); });
        Test();
    }

    void AddNewTile()
    {
        // The count goes up after its use, so the first tile is placed at the origin and the third
        // at (1, 1).
        m_Total = m_Total.Encapsulating(AddTile(Vec2{0.5F, 0.5F} * static_cast<float>(m_TileCount++)));
        const float length = std::max(m_Total.Size().X, m_Total.Size().Y);
        Log::Info("Calc");
        Log::Info("Total: {0}", fmt::format("{} x {}", m_Total.Size().X, m_Total.Size().Y));
        Log::Info("Before Length: {0}", length);

        float size = length * AspectRatio() * 0.5F;
        Log::Info("Length: {0} CameraSize: {1}", length, size);
        // The argument is an orthographic size, so this is the free area in world units as a
        // camera of size 1 would show it.
        const Vec2 validSize = m_ValidArea->Size() / Camera::CanvasUnitsPerWorldUnit(1);
        if (const float reversedRatio = validSize.X / validSize.Y; reversedRatio >= 0.9F) {
            // The size grows by the factor 1 + longer side * ratio: a free area of 2 by 1.6 units
            // has the ratio 1.25 and gives 3.5 times the size.
            size += size * std::max(validSize.X, validSize.Y) * reversedRatio;
        }
        Log::Info("length: {0} estimated: {1}", length, size);
        m_MainCamera->Look(m_Total.Center, size);
    }

    // Tiles, count and total have to be reset together, since AddNewTile places the next tile by
    // the count and extends the total of those before it.
    void Clear()
    {
        ClearTiles();
        m_TileCount = 0;
        m_Total = {};
        m_MainCamera->Look({}, 1);
    }

    /// Takes a request through the text form of the offline queue, and back.
    static void Test()
    {
        LogScoreService request;
        request.SetData(R"({"success":true})");
        auto queue = OfflinePersistentData::Load("screen-tester");
        queue.AddRequest(request);
        const OfflineKinds kinds{{request.TypeTag(), [] { return std::make_shared<LogScoreService>(); }}};
        // The cast gives null for a missing request and for one of another class alike, so both
        // end in the error below.
        if (const auto rebuilt = std::dynamic_pointer_cast<LogScoreService>(queue.GetRequest(kinds))) {
            Log::Info("Read back: {};{}", rebuilt->TypeTag(), rebuilt->GetData());
        } else {
            Log::Error("The request did not read back");
        }
        queue.RemoveRequest();
    }

    Bounds m_Total;
    int m_TileCount = 0;
};

/// Says how a picture, which follows the pressed pointer, lies in the free area.
class SpriteInRect final : public Probe {
    void OnCreate() override { m_Image->SetSprite(Sprite::Glyph("🎯")); }

    void Update() override
    {
        // Without a touch the picture keeps its last place, and the tests below still run.
        if (Input::IsTouching()) {
            m_Image->Object()->SetCanvasPosition(Input::PointerPosition());
        }
        const Bounds area = BoxOf(*m_ValidArea);
        const Bounds sprite = BoxOf(*m_Image->Object());
        // Bounds with just a center have no extent, so this asks whether a single point lies in
        // the area.
        const bool hasMin = area.Intersects({.Center = sprite.Min()});
        const bool hasMax = area.Intersects({.Center = sprite.Max()});
        m_Output->SetText(fmt::format("IsInside: {}\nCenter: {}\nMin: {}\nMax: {}", area.Intersects(sprite),
                                      area.Intersects({.Center = sprite.Center}), hasMin, hasMax));
        // The boxes have sides parallel to the axes, so two opposite corners inside mean that the
        // whole picture is inside. For the first value in the text above, an overlap is enough.
        if (hasMin && hasMax) {
            Log::Info("Contained");
        }
    }

    static Bounds BoxOf(const SceneObject& object) { return {object.CanvasPosition(), object.CanvasSize() / 2}; }

    Ref<Image> m_Image = Bind<Image>("Image");
};

/// Shows the pointer in pixels and in world units, and raises a band from the bottom to each click.
class PixelToCanvasTester final : public Probe {
    void OnStart() override
    {
        Log::Info("Size: {0} x {1} => {2}", Display::Size().X, Display::Size().Y, Display::CanvasHeight);
        m_Image->SetSprite(Sprite::Glyph("🎯"));
        Bind<PointerArea>("Pointer")->Pressed.Connect(this, [this](const PointerEvent& pointer) {
            m_Image->Object()->SetCanvasPosition(pointer.Position);
            // Pointer positions count down from the top, while the band is measured from the
            // bottom: at a display height of 1080, a click at 280 gives a band of 800.
            PixelsToCanvasHeight(Display::Size().Y - pointer.Position.Y);
        });
    }

    void Update() override
    {
        const Vec2 pixels = Input::PointerPosition();
        // The factor depends on the camera's present size, so it is asked for anew on each update.
        const Vec2 units = pixels / Camera::CanvasUnitsPerWorldUnit(m_MainCamera->OrthographicSize());
        m_Output->SetText(fmt::format("{0}\r\n{1}x{2}", fmt::format("({}, {})", pixels.X, pixels.Y), units.X, units.Y));
    }

    /// One pixel of the display is one canvas unit.
    void PixelsToCanvasHeight(float heightInPixels) { Bind("Band")->SetSize({Display::Size().X, heightInPixels}); }

    Ref<Image> m_Image = Bind<Image>("Image");
};

/// Estimates the power-of-two atlas that holds some pictures in one stack.
class AtlasPackerTester final : public Probe {
    static constexpr unsigned MaxSide = 2048;

    void OnCreate() override
    {
        AddAction("OneBone", [] { CalculatePack({{130, 260}}); });
        AddAction("WholeSet", [] { CalculatePack(std::vector<Vec2>(28, {130, 260})); });
        AddAction("Backdrop", [] { CalculatePack({{130, 260}, {2560, 2560}}); });
    }

    static void CalculatePack(std::vector<Vec2> sprites)
    {
        std::ranges::sort(sprites, std::greater(), &Vec2::Y);
        unsigned widest = 0;
        unsigned stacked = 0;
        for (const Vec2 sprite : sprites) {
            widest = std::max(widest, static_cast<unsigned>(std::ceil(sprite.X)));
            stacked += static_cast<unsigned>(std::ceil(sprite.Y));
        }
        const unsigned width = std::bit_ceil(std::max(widest, stacked));
        // The height is halved if the stack still fits. One picture of 130 by 260 needs 512 by
        // 512, since 256 is less than 260, whereas 300 by 100 would get 512 by 256.
        const unsigned height = width / 2 >= stacked ? width / 2 : width;
        Log::Info("Without a limit: {} x {}", width, height);

        const auto tooLarge =
            std::ranges::find_if(sprites, [](Vec2 size) { return std::max(size.X, size.Y) > MaxSide; });
        // This case comes first because such a sprite also pushes the width past the limit. The
        // index counts in the sorted list, tallest first, so Backdrop reports its 2560 square as
        // sprite 0.
        if (tooLarge != sprites.end()) {
            Log::Info("Within {}: sprite {} is too large", MaxSide, tooLarge - sprites.begin());
        } else if (width > MaxSide) {
            // WholeSet ends here: 28 * 260 = 7280 rounds up to 8192.
            Log::Info("Within {}: the sprites do not fit", MaxSide);
        } else {
            Log::Info("Within {}: {} x {}", MaxSide, width, height);
        }
    }
};

PIPSTONE_PROBE(CameraScalerTest);
PIPSTONE_PROBE(ScreenTester);
PIPSTONE_PROBE(SpriteInRect);
PIPSTONE_PROBE(PixelToCanvasTester);
PIPSTONE_PROBE(AtlasPackerTester);

} // namespace
} // namespace Pipstone
