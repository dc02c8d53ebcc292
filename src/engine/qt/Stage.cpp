/*
 * Builds the scene that templates are shown in and drives it by the game's clock. The constructor
 * makes the animation driver, the QML engine, the window, the canvas with its layers and the input
 * router, in that order. Advance() then delivers posted events, moves the animations and settles
 * the layout; without a window, Draw() or DrawOnto() renders the result. FitCanvas() follows each
 * change of the window's size or the bottom inset, and publishes its measures to templates through
 * a property map.
 */
#include "engine/qt/Stage.h"

#include "base/Clock.h"
#include "base/PerRun.h"
#include "engine/Display.h"
#include "engine/qt/Conversions.h"
#include "engine/qt/InputRouter.h"
#include "engine/qt/TintedImageProvider.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>

#include <cmath>

namespace Pipstone {

/// Makes the templates' animations follow the game's clock.
class Stage::SteppedAnimations : public QAnimationDriver {
public:
    SteppedAnimations()
    {
        install();
        m_KeepAwake.start();
    }

    // Milliseconds of game time since the driver started: 1.2504 seconds give 1250. While the
    // game's clock stands still, so do the animations.
    qint64 elapsed() const override { return std::llround((Clock::GameTime() - m_Start).count() * 1000); }

protected:
    void start() override
    {
        m_Start = Clock::GameTime();
        QAnimationDriver::start();
    }

private:
    /// With nothing but pauses running, Qt would stop the driver and time them by the system's clock.
    class Endless : public QAbstractAnimation {
        int duration() const override { return -1; }
        void updateCurrentTime(int /*time*/) override {}
    };

    Seconds m_Start{};
    Endless m_KeepAwake;
};

Stage& Stage::Get()
{
    return PerRun<Stage>();
}

Stage::Stage()
{
    const DisplayOptions& options = Application::Options();
    // Installed before the engine exists, so that no template can start an animation under Qt's
    // own driver.
    m_Animations = std::make_unique<SteppedAnimations>();
    m_Qml = std::make_unique<QQmlEngine>();
    m_Qml->addImportPath("qrc:/ui");
    m_Qml->addImageProvider(TintedImageProvider::Name, new TintedImageProvider());
    m_Metrics.insert("palette", QString());
    m_Metrics.insert("mirrored", false);
    SetBackdrop({});
    m_Qml->rootContext()->setContextProperty("stageMetrics", &m_Metrics);

    if (options.Mode == DisplayMode::Headless) {
        // The control must exist before its window and, as the earlier member, is destroyed after
        // it.
        m_RenderControl = std::make_unique<QQuickRenderControl>();
        m_Window = std::make_unique<QQuickWindow>(m_RenderControl.get());
    } else {
        m_Window = std::make_unique<QQuickWindow>();
    }
    m_Window->setColor(QColor(0x0b2236));

    const QSizeF canvasSize(options.CanvasWidth, Display::CanvasHeight);
    m_Canvas = new QQuickItem(m_Window->contentItem());
    m_Canvas->setSize(canvasSize);
    m_Canvas->setTransformOrigin(QQuickItem::TopLeft);
    for (QQuickItem*& layer : m_Layers) {
        layer = new QQuickItem(m_Canvas);
        layer->setSize(canvasSize);
    }
    m_Router = std::make_unique<InputRouter>(*m_Window, *m_Canvas);

    m_Window->resize(canvasSize.toSize());
    m_Window->contentItem()->setSize(canvasSize);
    // The canvas is the context object, so deleting it also ends these connections. They miss the
    // resize above, hence the direct call below.
    QObject::connect(m_Window.get(), &QWindow::widthChanged, m_Canvas, [this] { FitCanvas(); });
    QObject::connect(m_Window.get(), &QWindow::heightChanged, m_Canvas, [this] { FitCanvas(); });
    FitCanvas();
}

Stage::~Stage()
{
    // Takes the layers along, while the router, the window and the engine still exist.
    delete m_Canvas;
    // Empties the cache of pictures, which Qt would otherwise abandon at exit.
    m_Window->releaseResources();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!m_Frame.isNull()) {
        // The software renderer frees their textures only while it draws.
        Draw();
    }
}

void Stage::Advance()
{
    // Animations that were started this frame join the clock through a posted event.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (m_Animations->isRunning()) {
        m_Animations->advance();
        m_LastAnimationStep = m_Animations->elapsed();
    }
    SettleLayout();
}

qint64 Stage::AnimationTime() const
{
    return m_Animations->elapsed();
}

void Stage::SettleLayout()
{
    if (m_RenderControl) {
        m_RenderControl->polishItems();
    }
}

const QImage& Stage::Draw()
{
    // A new image in m_Frame keeps the old address, so m_Target is cleared; otherwise DrawOnto()
    // would go on with the render target made for the previous image.
    if (m_Frame.size() != m_Window->size()) {
        m_Frame = QImage(m_Window->size(), QImage::Format_RGB32);
        m_Target = nullptr;
    }
    DrawOnto(m_Frame);
    return m_Frame;
}

void Stage::DrawOnto(QPaintDevice& device)
{
    if (m_Target != &device) {
        m_Window->setRenderTarget(QQuickRenderTarget::fromPaintDevice(&device));
        m_Target = &device;
    }
    // Pictures are drawn by posted events, once the layout has given them their sizes.
    SettleLayout();
    QCoreApplication::sendPostedEvents();
    // Those events may have changed sizes, so the layout is settled again before sync() passes it
    // to the renderer.
    SettleLayout();
    m_RenderControl->sync();
    m_RenderControl->render();
}

void Stage::Resize(QSize size)
{
    m_Window->resize(size);
}

void Stage::SetBackdrop(Sprite picture)
{
    m_Backdrop = std::move(picture);
    m_Metrics.insert("backdrop", ToQt(m_Backdrop.Url()));
}

void Stage::SetBottomInset(double height)
{
    // On a canvas 900 high, a height of 180 gives 0.8: the planes shrink towards the top and leave
    // the lowest 180 free. The height must stay below the canvas's, as FitCanvas() divides by this
    // scale.
    m_ContentScale = 1 - (height / m_Canvas->height());
    for (const CanvasLayer layer : {CanvasLayer::Background, CanvasLayer::Screens, CanvasLayer::Panels}) {
        Layer(layer).setTransformOrigin(QQuickItem::Top);
        Layer(layer).setScale(m_ContentScale);
    }
    FitCanvas();
}

void Stage::FitCanvas()
{
    const QSizeF window = m_Window->size();
    // The smaller ratio keeps the whole canvas in view. The floor of 0.01 keeps the divisions
    // below from dividing by zero when the window has no size.
    const double scale =
        std::max(std::min(window.width() / m_Canvas->width(), window.height() / m_Canvas->height()), 0.01);
    const QSizeF margin = (window - m_Canvas->size() * scale) / 2;
    m_Canvas->setScale(scale);
    m_Canvas->setPosition(QPointF(std::round(margin.width()), std::round(margin.height())));

    // Pictures are drawn afresh at each new pixel scale, so it moves in steps while the window is dragged.
    m_Metrics.insert("pixelScale", std::ceil(scale * m_Window->devicePixelRatio() * 8) / 8);
    // The bleeds tell how far a plane must reach past its edges to cover the margins, in its own
    // shrunken units. A canvas of 1600 by 900 in a window of 1600 by 1000 has margins of 0 and 50
    // at scale 1. With a content scale of 0.8 the shrinkage is 160, so bleedX is 161 / 0.8,
    // rounded up to 202, and bleedY is 51 / 0.8, rounded up to 64.
    const double shrinkage = m_Canvas->width() * (1 - m_ContentScale) / 2;
    m_Metrics.insert("bleedX", std::ceil((((margin.width() + 1) / scale) + shrinkage) / m_ContentScale));
    m_Metrics.insert("bleedY", std::ceil((margin.height() + 1) / scale / m_ContentScale));
}

void Display::SetPalette(std::string_view name)
{
    Stage::Get().Metrics().insert("palette", ToQt(name));
}

void Display::SetMirrored(bool mirrored)
{
    Stage::Get().Metrics().insert("mirrored", mirrored);
}

std::string Display::GraphicsName()
{
    return QQuickWindow::sceneGraphBackend() == "software" ? "Software" : "OpenGL";
}

void Display::SetBottomInset(float height)
{
    Stage::Get().SetBottomInset(height);
}

void Display::SetBackdrop(Sprite picture)
{
    Stage::Get().SetBackdrop(std::move(picture));
}

Vec2 Display::Size()
{
    // In canvas units and read from the options, so it does not depend on the window's size.
    return {static_cast<float>(Application::Options().CanvasWidth), CanvasHeight};
}

} // namespace Pipstone
