/*
 * Runs PulseAudio or PipeWire as child processes that keep their sockets and logs in a temporary
 * folder, and points the test's environment at them. The constructor sets the environment before
 * it starts anything, because the servers, `pactl` and any game started later inherit it. `Start`
 * then launches the programs of the chosen kind, and `AwaitStart` holds each stage until it
 * answers. `Kill`, `Freeze` and `Resume` act on the processes in `m_Processes`, from which the
 * session bus is kept apart. The destructor ends them all and puts the environment back.
 */
#include "support/SoundServer.h"

#include "base/Files.h"
#include "support/Programs.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace Pipstone {
namespace {

// This holds for each wait, not for the whole start: PipeWire's first start waits for the bus, for
// the server and for its PulseAudio side.
constexpr Seconds StartLimit = 60s;

// SIGKILL also ends a frozen process. The wait reaps it, so that it is really gone when this
// returns.
void KillAndWait(pid_t process)
{
    kill(process, SIGKILL);
    waitpid(process, nullptr, 0);
}

} // namespace

std::optional<std::string> SoundServer::Missing(SoundServerKind kind)
{
    if (kind == SoundServerKind::PulseAudio) {
        return MissingPrograms({"pulseaudio", "pactl"});
    }
    // `setpriv` is asked for in every case, though only a test that runs as root uses it.
    return MissingPrograms({"pipewire", "pipewire-pulse", "wireplumber", "dbus-daemon", "setpriv", "pactl"});
}

SoundServer::SoundServer(SoundServerKind kind) : m_Kind(kind)
{
    const std::string& folder = m_Folder.Path();
    // A client must never start a server of its own when this one is gone.
    WriteFileAtomically(folder + "/client.conf", "autospawn = no\n");
    std::vector<std::pair<std::string, std::string>> environment{
        {"PULSE_CLIENTCONFIG", folder + "/client.conf"},
        {"PULSE_STATE_PATH", folder + "/state"},
    };
    if (kind == SoundServerKind::PulseAudio) {
        // `StartPulseAudio` writes the same socket path into the server's script, so the two must
        // change together.
        environment.insert(environment.end(), {{"PULSE_SERVER", "unix:" + folder + "/socket"},
                                               {"PULSE_RUNTIME_PATH", folder + "/runtime"}});
    } else {
        // Every socket and saved state of the server, its session manager and its PulseAudio server is in the folder.
        const std::string runtime = folder + "/runtime";
        std::filesystem::create_directory(runtime);
        // A runtime folder is meant for its owner alone, and the permissions it was created with
        // depend on the umask.
        chmod(runtime.c_str(), 0700);
        // The bus address must be the one given to `dbus-daemon` below. The SDL driver is named so
        // that the game speaks to PipeWire directly and not through its PulseAudio server.
        environment.insert(environment.end(), {
                                                  {"PULSE_SERVER", "unix:" + runtime + "/pulse/native"},
                                                  {"PULSE_RUNTIME_PATH", runtime + "/pulse"},
                                                  {"XDG_RUNTIME_DIR", runtime},
                                                  {"PIPEWIRE_RUNTIME_DIR", runtime},
                                                  {"XDG_CONFIG_HOME", folder + "/config"},
                                                  {"XDG_STATE_HOME", folder + "/state"},
                                                  {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folder + "/bus"},
                                                  {"SDL_AUDIODRIVER", "pipewire"},
                                              });
    }
    for (const auto& [name, value] : environment) {
        // The old value is copied before it is overwritten. A variable that was not set is kept as
        // nothing, so that the destructor removes it instead of leaving it empty.
        const char* kept = std::getenv(name.c_str());
        m_KeptEnvironment.emplace_back(name, kept ? std::optional<std::string>(kept) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }
    if (kind == SoundServerKind::PipeWire) {
        // Without forking, the bus keeps the process id that `Spawn` recorded, which the
        // destructor needs.
        Spawn("bus", {"dbus-daemon", "--session", "--nofork", "--address=unix:path=" + folder + "/bus"});
        AwaitStart([&] { return std::filesystem::exists(folder + "/bus"); });
        // `Spawn` put the bus among the server's processes, where `AwaitStart` could notice it
        // ending. It is taken out now, so that `Kill` and `Freeze` leave it running.
        m_Bus = m_Processes.back();
        m_Processes.clear();
    }
    Start();
}

SoundServer::~SoundServer()
{
    Resume();
    Kill();
    // PulseAudio has no bus, and signalling process 0 would hit the test's whole process group.
    if (m_Bus != 0) {
        KillAndWait(m_Bus);
    }
    for (const auto& [name, value] : m_KeptEnvironment) {
        value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
}

// Adds to `m_Processes`, so an earlier server must have been ended with `Kill`.
void SoundServer::Start()
{
    m_Kind == SoundServerKind::PulseAudio ? StartPulseAudio() : StartPipeWire();
}

void SoundServer::StartPulseAudio()
{
    const std::string& folder = m_Folder.Path();
    // One silent output at a low rate, so that even a full server costs little, and a socket of its own.
    WriteFileAtomically(folder + "/server.pa",
                        fmt::format("load-module module-null-sink sink_name=speakers rate=8000 channels=1\n"
                                    "load-module module-native-protocol-unix auth-anonymous=1 socket={}/socket\n"
                                    "set-default-sink speakers\n",
                                    folder));
    // Without real-time scheduling, which the kernel would end it for on a busy machine.
    Spawn("server", {"pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--realtime=no",
                     "--high-priority=no", "-n", "-F", folder + "/server.pa"});
    // A client command succeeds only when the server takes connections, which the mere existence
    // of a socket file would not prove.
    AwaitStart([&] { return Control({"info"}).has_value(); });
}

void SoundServer::StartPipeWire()
{
    const std::string& folder = m_Folder.Path();
    Spawn("pipewire", {"pipewire"});
    // This is the socket that PipeWire makes by default, and the programs started next connect to
    // it.
    AwaitStart([&] { return std::filesystem::exists(folder + "/runtime/pipewire-0"); });
    // The session manager links the game's stream to the output, as on a desktop.
    Spawn("session", {"wireplumber"});
    Spawn("pulse", {"pipewire-pulse"});
    AwaitStart([&] { return Control({"info"}).has_value(); });
    // The output is loaded through the PulseAudio side, so that must answer first. It is gone
    // after a `Kill`, so each start loads it anew.
    if (!Control({"load-module", "module-null-sink", "sink_name=speakers"})) {
        throw std::runtime_error("The sound server made no output");
    }
}

void SoundServer::Spawn(const std::string& name, std::vector<std::string> arguments)
{
    const std::string log = m_Folder.Path() + "/" + name + ".log";
    // Appending keeps the log of an earlier start, and lets output and errors share one file
    // without overwriting each other.
    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // `setpriv` replaces itself with the program, so the recorded process id is the program's own.
    if (m_Kind == SoundServerKind::PipeWire && geteuid() == 0) {
        // Without real-time scheduling, which PipeWire takes whenever it may, and the kernel would end it for on a
        // busy machine.
        arguments.insert(arguments.begin(), {"setpriv", "--bounding-set", "-sys_nice", "--"});
    }
    m_Processes.push_back(Pipstone::Spawn(std::move(arguments), {.Output = output, .Error = output}));
    // The program has its own duplicates, so the test's descriptor is no longer needed.
    close(output);
    // A restart uses the same names, and each log should appear once in an error message.
    if (std::ranges::count(m_Logs, log) == 0) {
        m_Logs.push_back(log);
    }
}

void SoundServer::AwaitStart(const std::function<bool()>& ready)
{
    const auto ended = [&] {
        // Gives 0 while the process runs, its id when it has just ended, and -1 once it has been
        // reaped, so an ended process still counts as ended when asked again.
        return std::ranges::any_of(m_Processes, [](pid_t process) { return waitpid(process, nullptr, WNOHANG) != 0; });
    };
    // The wait also stops when a process ends, so that a failed start is reported without using up
    // the limit. Both questions are therefore asked again afterwards.
    if (Eventually([&] { return ready() || ended(); }, StartLimit) && !ended() && ready()) {
        return;
    }
    // When the constructor throws, the destructor does not run, so the processes started in this
    // stage are ended here.
    Kill();
    std::string logs;
    for (const std::string& log : m_Logs) {
        std::string text;
        // A text log has no null character, so this reads all of it as one line.
        std::getline(std::ifstream(log), text, '\0');
        logs += log + ":\n" + text;
    }
    throw std::runtime_error("The sound server did not start:\n" + logs);
}

int SoundServer::Streams() const
{
    const std::optional<std::string> listed = Control({"list", "short", "sink-inputs"});
    if (!listed) {
        throw std::runtime_error("The sound server does not answer");
    }
    // `pactl` prints one line for each stream: two streams give 2, and empty output gives 0.
    return static_cast<int>(std::ranges::count(*listed, '\n'));
}

void SoundServer::Fill()
{
    // Each module plays one stream into the output. The first command that fails ends the loop.
    while (Control({"load-module", "module-sine", "sink=speakers"})) {
    }
}

void SoundServer::Drain()
{
    // Given a name instead of a number, `pactl` unloads every module of that name. The result is
    // dropped, so having none to unload is no error.
    Control({"unload-module", "module-sine"});
}

void SoundServer::Kill()
{
    for (const pid_t process : m_Processes) {
        KillAndWait(process);
    }
    // The ids are void once reaped, and the system may give them to other processes.
    m_Processes.clear();
}

void SoundServer::Freeze()
{
    for (const pid_t process : m_Processes) {
        // The sockets stay open while the server is stopped, so a client meets silence here, and
        // not the lost connection that `Kill` causes.
        kill(process, SIGSTOP);
    }
}

void SoundServer::Resume()
{
    for (const pid_t process : m_Processes) {
        kill(process, SIGCONT);
    }
}

std::optional<std::string> SoundServer::Control(std::vector<std::string> arguments) const
{
    // No server is named, since `pactl` finds this one through `PULSE_SERVER`.
    arguments.insert(arguments.begin(), "pactl");
    return RunProgram(std::move(arguments));
}

} // namespace Pipstone
