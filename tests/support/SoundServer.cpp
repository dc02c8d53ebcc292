#include "support/SoundServer.h"

#include "base/Files.h"
#include "support/Programs.h"

#include <fmt/core.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace Pipstone {
namespace {

constexpr Seconds StartLimit = 60s;

} // namespace

std::optional<std::string> SoundServer::Missing()
{
    return MissingPrograms({"pulseaudio", "pactl"});
}

SoundServer::SoundServer()
{
    const std::string& folder = m_Folder.Path();
    // One silent output at a low rate, so that even a full server costs little, and a socket of its own.
    WriteFileAtomically(folder + "/server.pa",
                        fmt::format("load-module module-null-sink sink_name=speakers rate=8000 channels=1\n"
                                    "load-module module-native-protocol-unix auth-anonymous=1 socket={}/socket\n"
                                    "set-default-sink speakers\n",
                                    folder));
    // A client must never start a server of its own when this one is gone.
    WriteFileAtomically(folder + "/client.conf", "autospawn = no\n");
    const std::vector<std::pair<std::string, std::string>> environment{
        {"PULSE_SERVER", "unix:" + folder + "/socket"},
        {"PULSE_CLIENTCONFIG", folder + "/client.conf"},
        {"PULSE_RUNTIME_PATH", folder + "/runtime"},
        {"PULSE_STATE_PATH", folder + "/state"},
    };
    for (const auto& [name, value] : environment) {
        const char* kept = std::getenv(name.c_str());
        m_KeptEnvironment.emplace_back(name, kept ? std::optional<std::string>(kept) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }
    Start();
}

SoundServer::~SoundServer()
{
    Resume();
    Kill();
    for (const auto& [name, value] : m_KeptEnvironment) {
        value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
}

void SoundServer::Start()
{
    const std::string& folder = m_Folder.Path();
    // Without real-time scheduling, which the kernel would end it for on a busy machine.
    m_Process =
        Spawn({"pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--realtime=no",
               "--high-priority=no", "--log-target=file:" + folder + "/server.log", "-n", "-F", folder + "/server.pa"});
    const bool started =
        Eventually([&] { return Control({"info"}).has_value() || waitpid(m_Process, nullptr, WNOHANG) != 0; },
                   StartLimit) &&
        Control({"info"});
    if (!started) {
        kill(m_Process, SIGKILL);
        waitpid(std::exchange(m_Process, 0), nullptr, 0);
        std::string log;
        std::getline(std::ifstream(folder + "/server.log"), log, '\0');
        throw std::runtime_error("The sound server did not start:\n" + log);
    }
}

int SoundServer::Streams() const
{
    const std::optional<std::string> listed = Control({"list", "short", "sink-inputs"});
    if (!listed) {
        throw std::runtime_error("The sound server does not answer");
    }
    return static_cast<int>(std::ranges::count(*listed, '\n'));
}

void SoundServer::Fill()
{
    while (Control({"load-module", "module-sine", "sink=speakers"})) {
    }
}

void SoundServer::Drain()
{
    Control({"unload-module", "module-sine"});
}

void SoundServer::Kill()
{
    if (m_Process != 0) {
        kill(m_Process, SIGKILL);
        waitpid(std::exchange(m_Process, 0), nullptr, 0);
    }
}

void SoundServer::Freeze()
{
    kill(m_Process, SIGSTOP);
}

void SoundServer::Resume()
{
    if (m_Process != 0) {
        kill(m_Process, SIGCONT);
    }
}

std::optional<std::string> SoundServer::Control(std::vector<std::string> arguments) const
{
    arguments.insert(arguments.begin(), "pactl");
    return RunProgram(std::move(arguments));
}

} // namespace Pipstone
