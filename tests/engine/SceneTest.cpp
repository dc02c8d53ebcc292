#include "engine/qt/Scene.h"

#include "engine/Animator.h"
#include "engine/FrameLoop.h"
#include "engine/Puppeteer.h"
#include "engine/qt/Stage.h"
#include "engine/widgets/PointerArea.h"
#include "framework/essentials/AssetBundleManager.h"
#include "framework/widgets/TweenAnimator.h"
#include "support/GameTest.h"

#include <QPaintEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <fmt/core.h>
#include <sys/mman.h>
#include <unistd.h>

#include <random>

namespace Pipstone {
namespace {

using testing::ElementsAre;
using SceneTest = GameTest;

class Diary final : public Component {
public:
    explicit Diary(std::string* entries) : m_Entries(*entries) {}

private:
    void OnCreate() override { m_Entries += "create "; }
    void OnEnable() override { m_Entries += "enable "; }
    void OnStart() override { m_Entries += "start "; }
    void Update() override { m_Entries += "update "; }
    void OnDisable() override { m_Entries += "disable "; }
    void OnDestroy() override { m_Entries += "destroy"; }

    std::string& m_Entries;
};

Ref<SceneObject> Box(Vec2 centre)
{
    const Ref<SceneObject> box = SceneObject::Create("Box");
    box->SetSize({200, 200});
    box->SetPosition(centre);
    return box;
}

TEST_F(SceneTest, AComponentFollowsItsParentsAndEndsWithItsScene)
{
    std::string entries;
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    const Ref<SceneObject> kept = SceneObject::Create("Kept");
    kept->KeepAcrossScenes();
    const Ref<Diary> diary = SceneObject::Create("Child", parent)->AddComponent<Diary>(&entries);
    const TaskHandle lasting = diary->RunAfter(1h, {});
    const TaskHandle fleeting = diary->RunWhileEnabled(Tween::Interval(1h));
    StepFrames(1);
    parent->SetActive(false);
    StepFrames(1);
    EXPECT_TRUE(lasting.IsRunning());
    EXPECT_FALSE(fleeting.IsRunning());

    Scenes::Define("Next", [] {});
    Scenes::Load("Next");
    StepFrames(1);
    EXPECT_EQ(entries, "create enable start update disable destroy");
    EXPECT_FALSE(diary || lasting.IsRunning());
    EXPECT_TRUE(kept);
}

/// What the software renderer hands the painter as it draws the scene, taken down in place of drawn.
class PaintRecorder final : public QPaintDevice {
public:
    struct Drawing {
        QTransform Transform;
        bool IsPicture = false;
        bool IsText = false;
        bool IsSmooth = false;

        /// Qt draws an unsmoothed picture under a mirror through a fast scaler that reads past the picture's end.
        bool IsMirror() const
        {
            return Transform.type() <= QTransform::TxScale && (Transform.m11() < 0 || Transform.m22() < 0);
        }
        bool IsTurned() const { return Transform.isRotating() || IsMirror(); }
    };

    /// Everything that the scene draws now.
    static std::vector<Drawing> Draw()
    {
        PaintRecorder recorder(Stage::Get().Window().size());
        Stage::Get().DrawOnto(recorder);
        // The window draws onto its own frame again.
        Puppeteer::DrawFrame();
        return std::move(recorder.m_Engine.Drawings);
    }

    QPaintEngine* paintEngine() const override { return &m_Engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_Size.width();
        case PdmHeight:
            return m_Size.height();
        case PdmWidthMM:
            return m_Size.width() * 254 / 960;
        case PdmHeightMM:
            return m_Size.height() * 254 / 960;
        case PdmNumColors:
            return 0;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine final : public QPaintEngine {
    public:
        Engine() : QPaintEngine(AllFeatures) {}

        bool begin(QPaintDevice* /*device*/) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& /*changed*/) override {}
        Type type() const override { return User; }

        void drawPixmap(const QRectF& /*target*/, const QPixmap& /*pixmap*/, const QRectF& /*source*/) override
        {
            Take(true);
        }
        void drawImage(const QRectF& /*target*/, const QImage& /*image*/, const QRectF& /*source*/,
                       Qt::ImageConversionFlags /*flags*/) override
        {
            Take(true);
        }
        void drawPath(const QPainterPath& /*path*/) override { Take(false); }
        void drawPolygon(const QPointF* /*points*/, int /*count*/, PolygonDrawMode /*mode*/) override { Take(false); }
        void drawTextItem(const QPointF& /*place*/, const QTextItem& /*text*/) override { Take(false, true); }

        std::vector<Drawing> Drawings;

    private:
        void Take(bool picture, bool text = false)
        {
            Drawings.push_back({.Transform = state->transform(),
                                .IsPicture = picture,
                                .IsText = text,
                                .IsSmooth = state->renderHints().testFlag(QPainter::SmoothPixmapTransform)});
        }
    };

    explicit PaintRecorder(QSize size) : m_Size(size) {}

    QSize m_Size;
    mutable Engine m_Engine;
};

/// Something turned was drawn, and no unsmoothed picture under a mirror.
testing::AssertionResult DrawsTurnedWithoutMirroringACorner(const std::vector<PaintRecorder::Drawing>& drawings)
{
    if (std::ranges::none_of(drawings, &PaintRecorder::Drawing::IsTurned)) {
        return testing::AssertionFailure() << "nothing turned was drawn";
    }
    const auto mirrored = std::ranges::count_if(drawings, [](const PaintRecorder::Drawing& drawing) {
        return drawing.IsPicture && !drawing.IsSmooth && drawing.IsMirror();
    });
    return mirrored == 0 ? testing::AssertionSuccess()
                         : testing::AssertionFailure() << mirrored << " unsmoothed pictures drawn under a mirror";
}

Ref<SceneObject> RoundedShape(Ref<SceneObject> parent = nullptr)
{
    const Ref<SceneObject> shape = SceneObject::Instantiate(UIAsset("Kit/Rounded.qml"), parent);
    shape->SetSize({100, 200});
    shape->SetField("radius", 20.0F);
    shape->SetField("color", Color{0.9F, 0.9F, 0.8F, 1});
    return shape;
}

// The software renderer draws a rounded rectangle that is not turned from unsmoothed corner pictures, so every turn
// the game gives, alone or added up, must reach the painter as a turn and never as a mirror.
TEST_F(SceneTest, NoTurnReachesThePainterAsAMirror)
{
    struct Case {
        float Parent;
        float Child;
    };
    for (const Case turns : {Case{0, 180}, Case{0, -180}, Case{90, 90}, Case{-90, 270}, Case{180, 0}}) {
        const Ref<SceneObject> parent = Box({500, 900});
        parent->SetRotation(turns.Parent);
        const Ref<SceneObject> child = RoundedShape(parent);
        child->SetRotation(turns.Child);
        EXPECT_TRUE(DrawsTurnedWithoutMirroringACorner(PaintRecorder::Draw()))
            << turns.Parent << " then " << turns.Child;
        EXPECT_NEAR(child->Rotation(), turns.Child, 0.01);
        parent->Destroy();
        StepFrames(1);
    }

    // A bone that keeps its turn on the canvas as it moves onto a turned board, which then turns level: its own turn,
    // worked out in double precision, is drawn in single.
    const Ref<SceneObject> board = Box({500, 900});
    board->SetRotation(90);
    const Ref<SceneObject> bone = RoundedShape();
    bone->SetPosition({500, 900});
    bone->SetRotation(-90);
    bone->SetParent(board, Placement::KeepOnCanvas);
    board->SetRotation(0);
    EXPECT_TRUE(DrawsTurnedWithoutMirroringACorner(PaintRecorder::Draw()));
}

// Templates turn pictures by quarters and halves as they stand, and the wheel rests with a sector half turned. They are
// left so: a picture is drawn smooth, and the smooth path reads only inside the picture under a mirror too.
TEST_F(SceneTest, PicturesThatTemplatesTurnHalfRoundAreDrawnSmooth)
{
    AssetBundleManager::Instance()->LoadBundle("bones");
    for (const char* screen : {"screens/RulesScreen.qml", "screens/SpinningWheelScreen.qml"}) {
        // Built without their components, which need a running game.
        const Ref<SceneObject> shown = Scene::Get().Build(UIAsset(screen), *SceneObject::Layer(CanvasLayer::Screens));
        shown->SetField("shown", true);
        Step(1s);
        const std::vector<PaintRecorder::Drawing> drawings = PaintRecorder::Draw();
        const auto mirrored = [](const PaintRecorder::Drawing& drawing) {
            return drawing.IsPicture && drawing.IsMirror();
        };
        EXPECT_GT(std::ranges::count_if(drawings, mirrored), 0) << screen;
        EXPECT_TRUE(std::ranges::all_of(drawings, [&](const auto& drawing) {
            return !mirrored(drawing) || drawing.IsSmooth;
        })) << screen;
        shown->Destroy();
        StepFrames(1);
    }
}

// A glyph turned by a template, as the projectile spins its emoji, reaches the painter as text under a mirror, never as
// a picture: the painter turns the glyph itself (below).
TEST_F(SceneTest, AColourGlyphThatATemplateTurnsHalfRoundReachesThePainterAsText)
{
    const Ref<SceneObject> glyph = SceneObject::Instantiate(UIAsset("Kit/Picture.qml"));
    glyph->SetSize({130, 130});
    glyph->SetField("glyph", std::string("🥚"));
    glyph->SetField("rotation", 180.0F);
    StepFrames(2);
    const std::vector<PaintRecorder::Drawing> drawings = PaintRecorder::Draw();
    EXPECT_TRUE(std::ranges::any_of(
        drawings, [](const PaintRecorder::Drawing& drawing) { return drawing.IsText && drawing.IsMirror(); }));
    EXPECT_TRUE(std::ranges::none_of(
        drawings, [](const PaintRecorder::Drawing& drawing) { return drawing.IsPicture && drawing.IsMirror(); }));
}

/// A picture whose pixels lie between two pages that cannot be read, so that reading past either end faults.
class FencedPicture {
public:
    explicit FencedPicture(int side)
    {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const auto bytes = static_cast<std::size_t>(side) * side * 4;
        const std::size_t pages = (bytes + page - 1) / page;
        m_Length = (pages + 2) * page;
        m_Memory =
            static_cast<uchar*>(mmap(nullptr, m_Length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        mprotect(m_Memory, page, PROT_NONE);
        mprotect(m_Memory + ((pages + 1) * page), page, PROT_NONE);
        uchar* pixels = m_Memory + ((pages + 1) * page) - bytes;
        std::fill_n(pixels, bytes, 0x80);
        Image = QImage(pixels, side, side, side * 4, QImage::Format_ARGB32_Premultiplied);
    }
    FencedPicture(const FencedPicture&) = delete;
    FencedPicture& operator=(const FencedPicture&) = delete;
    ~FencedPicture() { munmap(m_Memory, m_Length); }

    QImage Image;

private:
    uchar* m_Memory = nullptr;
    std::size_t m_Length = 0;
};

/// Hands `read` fenced pictures of many sizes, each with a painter under mirrors of many sizes and places and a place
/// in it of half the picture's side.
template <class Read>
void ReadPicturesUnderMirrors(Read read)
{
    QImage target(600, 600, QImage::Format_RGB32);
    std::mt19937 random(1);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int side = 12; side <= 96; side += 4) {
        const FencedPicture picture(side);
        for (int draw = 0; draw < 1000; ++draw) {
            QPainter painter(&target);
            painter.translate((unit(random) * 700) - 50, (unit(random) * 700) - 50);
            painter.scale(-0.3 - (3 * unit(random)), -0.3 - (3 * unit(random)));
            read(painter, picture.Image, QRectF(unit(random) * 3, unit(random) * 3, side / 2, side / 2));
        }
    }
}

/// Draws corners of fenced pictures under mirrors, as the renderer draws a rectangle's.
void DrawCornersUnderMirrors(bool smooth)
{
    ReadPicturesUnderMirrors([&](QPainter& painter, const QImage& picture, const QRectF& place) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        for (const QPointF corner : {QPointF(0, 0), QPointF(place.width(), place.height())}) {
            painter.drawImage(place, picture, QRectF(corner, place.size()));
        }
    });
}

TEST(PainterTest, APictureDrawnSmoothUnderAMirrorReadsOnlyItself)
{
    DrawCornersUnderMirrors(true);
    EXPECT_DEATH(DrawCornersUnderMirrors(false), "");
}

// Under a turn, the painter draws a colour glyph from a copy of its picture that it has turned itself, smooth whatever
// its hints are, and copies that unturned into place. Only the turning reads the glyph's own picture.
TEST(PainterTest, AColourGlyphTurnedForAMirrorReadsOnlyItself)
{
    int strays = 0;
    ReadPicturesUnderMirrors([&](QPainter& painter, const QImage& picture, const QRectF& place) {
        const QImage turned = picture.transformed(painter.transform(), Qt::SmoothTransformation);
        strays += turned.pixel(turned.rect().center()) != picture.pixel(0, 0);
        painter.resetTransform();
        painter.drawImage(place.topLeft(), turned);
    });
    EXPECT_EQ(strays, 0);
}

TEST_F(SceneTest, AMissingNameIsAnErrorThatNamesTemplateAndField)
{
    EXPECT_THAT([] { SceneObject::Instantiate(UIAsset("Kit/Card.qml"))->Find("Nothing"); },
                testing::ThrowsMessage<TemplateError>(testing::ContainsRegex("Card.qml.*Nothing")));
}

TEST_F(SceneTest, TheReleaseComesBeforeTheDropAndAlsoFromOutsideTheWindow)
{
    std::vector<std::string> heard;
    const Ref<PointerArea> source = Box({200, 200})->AddComponent<PointerArea>();
    const Ref<PointerArea> zone = Box({600, 600})->AddComponent<PointerArea>();
    const auto note = [&](auto& signal, const char* name) {
        signal.Connect(source.Get(), [&heard, name](const PointerEvent&) { heard.emplace_back(name); });
    };
    note(source->DragBegan, "drag");
    note(source->Released, "release");
    note(zone->Dropped, "drop");

    Puppeteer::Drag({200, 200}, {600, 600});
    Puppeteer::Drag({200, 200}, {-50, 600});
    Puppeteer::Tap(Vec2{200, 200});
    EXPECT_THAT(heard, ElementsAre("drag", "release", "drop", "drag", "release", "release"));
}

TEST_F(SceneTest, ATimelineRunsByTheSteppedClockAndAMissingOneEndsAtOnce)
{
    const Ref<TimelinePlayer> player =
        SceneObject::Instantiate(UIAsset("Kit/Layer.qml"))->AddComponent<TimelinePlayer>();
    int finished = 0;
    player->Play("Open", [&] { ++finished; });
    Step(0.2s);
    EXPECT_EQ(finished, 0);
    Step(0.1s);
    player->Play("Missing", [&] { ++finished; });
    EXPECT_EQ(finished, 2);
}

TEST_F(SceneTest, ASequencePlaysPausesAndRewinds)
{
    const Ref<SceneObject> box = Box({0, 0});
    const Ref<TweenAnimator> animator = box->AddComponent<TweenAnimator>(TweenAnimator::Description{
        .TweenList = {
            {.Tween = Tween::Move(box, {100, 0}, 1s), .Ease = Ease::Linear},
            {.Tween = Tween::Move(box, {0, 50}, 1s), .IsRelative = true},
            {.Tween = Tween::Fade(box, 0, 1s), .Ease = Ease::Linear, .AtPosition = 0.5s, .JoinLastTween = true}}});
    int completed = 0;
    animator->Completed.Connect(box.Get(), [&] { ++completed; });
    Step(1s);
    EXPECT_EQ(box->Position(), Vec2());

    animator->Play();
    Step(0.75s);
    EXPECT_NEAR(box->Position().X, 75, 0.01);
    EXPECT_NEAR(box->Opacity(), 0.75, 0.001);
    Step(2s);
    EXPECT_EQ(box->Position(), (Vec2{100, 50}));
    EXPECT_EQ(completed, 1);

    animator->Rewind();
    EXPECT_EQ(box->Position(), Vec2());
    EXPECT_EQ(box->Opacity(), 1);
}

} // namespace
} // namespace Pipstone
