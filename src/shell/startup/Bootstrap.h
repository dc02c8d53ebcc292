#pragma once

#include "engine/Component.h"

namespace Pipstone {

class SplashScreen;

/// Brings the game's services up in order behind the splash, and then loads the main scene. It stays for the whole run,
/// to handle pause, resume and quit.
class Bootstrap final : public Component {
public:
    /// Starts the game in the running application.
    static void Launch();

private:
    void OnCreate() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

    Task<> StartUp();
    Task<> LoadConfiguration();
    Task<> StartServices();
    bool LoadContent();
    Task<> LoadMainScene();

    /// Advances the bar and runs the step. A failure is reported under the heading, and gives false.
    bool RunStep(std::string_view heading, const std::function<void()>& step);
    void OnError(const std::string& error);

    Ref<SplashScreen> m_Splash;
    std::optional<Ticks> m_LastPauseStart;
};

} // namespace Pipstone
