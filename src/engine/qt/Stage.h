#pragma once

#include "engine/Application.h"
#include "engine/SceneObject.h"

#include <QImage>
#include <QQmlPropertyMap>

#include <array>
#include <memory>

class QQmlEngine;
class QQuickRenderControl;
class QQuickWindow;

namespace Pipstone {

class InputRouter;

/// The window, real or imagined, and the canvas that is fitted into it.
class Stage {
public:
    static Stage& Get();

    Stage();
    ~Stage();

    bool HasWindow() const { return !m_RenderControl; }
    QQuickWindow& Window() const { return *m_Window; }
    QQmlEngine& Qml() const { return *m_Qml; }
    QQuickItem& Canvas() const { return *m_Canvas; }
    QQuickItem& Layer(CanvasLayer layer) const { return *m_Layers.at(static_cast<std::size_t>(layer)); }
    InputRouter& Router() const { return *m_Router; }
    /// What templates read through the kit's `Stage`.
    QQmlPropertyMap& Metrics() { return m_Metrics; }

    /// Moves the templates' animations to the game's time, and settles the layout.
    void Advance();
    /// In the milliseconds of the templates' animations: the game's time, and the time they last moved to.
    qint64 AnimationTime() const;
    qint64 LastAnimationStep() const { return m_LastAnimationStep; }
    void SettleLayout();
    void SetBackdrop(Sprite picture);
    void SetBottomInset(double height);
    /// Draws the current frame. Only without a window.
    const QImage& Draw();
    /// Draws the current frame onto `device` rather than onto the frame that Draw() gives. Only without a window.
    void DrawOnto(QPaintDevice& device);
    /// Gives the imagined window another size, into which the canvas is fitted as into a real one. Only without a
    /// window.
    void Resize(QSize size);

private:
    class SteppedAnimations;

    void FitCanvas();

    QQmlPropertyMap m_Metrics;
    Sprite m_Backdrop;
    /// Of the planes below the overlay.
    double m_ContentScale = 1;
    std::unique_ptr<SteppedAnimations> m_Animations;
    qint64 m_LastAnimationStep = 0;
    std::unique_ptr<QQmlEngine> m_Qml;
    QImage m_Frame;
    /// What the renderer draws onto.
    QPaintDevice* m_Target = nullptr;
    std::unique_ptr<QQuickRenderControl> m_RenderControl;
    std::unique_ptr<QQuickWindow> m_Window;
    QQuickItem* m_Canvas = nullptr;
    std::array<QQuickItem*, 4> m_Layers{};
    std::unique_ptr<InputRouter> m_Router;
};

} // namespace Pipstone
