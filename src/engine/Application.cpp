#include "engine/Application.h"

#include "base/Folders.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/PerRun.h"
#include "base/Text.h"
#include "engine/FrameLoop.h"
#include "engine/qt/Conversions.h"
#include "engine/qt/Scene.h"
#include "engine/qt/Stage.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

#include <csignal>

namespace Pipstone {
namespace {

/// A longer stall is not caught up with, so that nothing jumps.
constexpr Seconds LongestFrame = 1.0s / 3;

volatile std::sig_atomic_t QuitSignalled = 0;

void LogQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const std::string text = message.toStdString();
    // Quicksand has no Devanagari, Arabic or Han, so those texts take their glyphs from a fallback font, as intended;
    // Qt says so for every text item, which would bury the warnings that matter.
    const bool expected =
        text.starts_with("QStandardPaths") || text.find("OpenType support missing") != std::string::npos;
    if (type == QtDebugMsg || type == QtInfoMsg || expected) {
        Log::Info("{}", text);
    } else if (text.find(".qml") != std::string::npos ||
               (context.file && std::string_view(context.file).ends_with(".qml"))) {
        Log::Error("{}", text);
    } else {
        Log::Warning("{}", text);
    }
}

/// Qt allows one application in a process, so the first run makes it and later ones share it.
void StartQt(DisplayMode mode)
{
    if (QCoreApplication::instance()) {
        return;
    }
    if (mode == DisplayMode::Headless) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Without a graphics card the software renderer is far quicker than emulated OpenGL.
    if (mode == DisplayMode::Headless || QDir("/dev/dri").entryList({"renderD*"}, QDir::System).isEmpty()) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    qputenv("QSG_RENDER_LOOP", "basic");
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    qInstallMessageHandler(LogQtMessage);

    // Never deleted: Qt's own statics end in an order that its application does not survive.
    static int argumentCount = 1;
    static std::string name = "pipstone";
    static char* arguments = name.data();
    [[maybe_unused]] static auto* const application = new QGuiApplication(argumentCount, &arguments);
    QGuiApplication::setApplicationDisplayName("Pipstone");
    QGuiApplication::setDesktopFileName("pipstone");
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void ShowWindow(QQuickWindow& window)
{
    const QSize room = window.screen()->availableSize() * 0.9;
    window.resize(window.size().scaled(room, Qt::KeepAspectRatio));
    window.setTitle("Pipstone");
    window.setMinimumSize({270, 480});
    window.setIcon(QIcon(ToQt(AssetPath("pipstone.svg"))));
    QObject::connect(&window, &QWindow::windowStateChanged, &window,
                     [](Qt::WindowState state) { FrameLoop::SetPaused(state == Qt::WindowMinimized); });
    QObject::connect(&window, &QWindow::activeChanged, &window, [&] { FrameLoop::SetFocused(window.isActive()); });
    QObject::connect(&window, &QWindow::visibleChanged, &window, [](bool visible) {
        if (!visible) {
            FrameLoop::Quit();
        }
    });
    window.show();
}

} // namespace

Application::Application(DisplayOptions options)
{
    StartQt(options.Mode);
    PerRun<DisplayOptions>() = options;
}

Application::~Application()
{
    CancelAllTasks();
    Scene::Get().DestroyAll(Scene::Reach::Everything);
    CancelAllTasks();
    Scene::Get().FreeDestroyed();
    EndRun();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const DisplayOptions& Application::Options()
{
    return PerRun<DisplayOptions>();
}

std::optional<int> Application::CanvasWidthFor(std::string_view size)
{
    const std::vector<std::string> sides = Split(size, 'x');
    const double width = ParseNumber<double>(sides.front()).value_or(0);
    const double height = ParseNumber<double>(sides.back()).value_or(0);
    if (sides.size() != 2 || width <= 0 || height < width * 1.25 || height > width * 2.25) {
        return std::nullopt;
    }
    return static_cast<int>(std::lround(Display::CanvasHeight * width / height));
}

void Application::RunWindow()
{
    for (const int signal : {SIGTERM, SIGINT}) {
        std::signal(signal, [](int) { QuitSignalled = 1; });
    }
    QQuickWindow& window = Stage::Get().Window();
    ShowWindow(window);

    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frames, &QTimer::timeout, [&, last = Clock::RealTime()]() mutable {
        if (QuitSignalled) {
            FrameLoop::Quit();
        }
        const Seconds now = Clock::RealTime();
        const Seconds delta = std::min(now - std::exchange(last, now), LongestFrame);
        if (!FrameLoop::IsPaused()) {
            FrameLoop::RunFrame(delta);
        }
        if (const int interval = 1000 / FrameLoop::TargetFrameRate(); interval != frames.interval()) {
            frames.setInterval(interval);
        }
        if (FrameLoop::HasEnded()) {
            QCoreApplication::exit();
        }
    });
    frames.start(0);
    QCoreApplication::exec();
    window.disconnect(&window);
}

void Application::RaiseWindow()
{
    if (Stage::Get().HasWindow()) {
        QQuickWindow& window = Stage::Get().Window();
        window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
        window.raise();
        window.requestActivate();
    }
}

} // namespace Pipstone

// The font system, the desktop's bus and the sound server's client library keep some memory until the process ends.
// LeakSanitizer asks for these by name.
// NOLINTBEGIN(bugprone-reserved-identifier)

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libdbus\nleak:libpulse\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

// Qt, and the GLib loop under it, are not built for ThreadSanitizer: their locks are futexes and atomics that it cannot
// see, so what Qt's own threads (the QML loader, the event dispatcher) share looks unguarded. Calls made from inside
// those libraries go unwatched. Our own threads use the standard library's locks, and they stay watched.
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6Qml.so.6\n"
           "called_from_lib:libQt6QmlModels.so.6\n"
           "called_from_lib:libQt6Quick.so.6\n"
           "called_from_lib:libQt6Network.so.6\n"
           "called_from_lib:libQt6DBus.so.6\n"
           "called_from_lib:libQt6WebSockets.so.6\n"
           "called_from_lib:libQt6OpenGL.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n";
}

// NOLINTEND(bugprone-reserved-identifier)
