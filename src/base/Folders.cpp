/*
 * Builds paths below two roots: a data folder that must be set before `DataPath` is called, and an
 * asset folder worked out once from the place of the running program.
 */
#include "base/Folders.h"

#include "base/Files.h"
#include "base/PerRun.h"

#include <filesystem>

namespace Pipstone {
namespace {

struct DataFolder {
    std::string Path;
};

} // namespace

std::string DataPath(std::string_view relativePath)
{
    const std::string& folder = PerRun<DataFolder>().Path;
    // An empty folder would turn the result into a path at the root of the disk.
    if (folder.empty()) {
        throw std::logic_error("The data folder has not been chosen yet");
    }
    return folder + "/" + std::string(relativePath);
}

void SetDataFolder(std::string path)
{
    // Created first, so a failure leaves the former folder in force.
    CreateFolders(path);
    PerRun<DataFolder>().Path = std::move(path);
}

std::string AssetPath(std::string_view relativePath)
{
    // A program at /opt/game/bin/pipstone gives /opt/game/share/pipstone/.
    static const std::string folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/pipstone/";
    return folder + std::string(relativePath);
}

std::string ReadAsset(std::string_view relativePath)
{
    const std::string path = AssetPath(relativePath);
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        throw std::runtime_error("The game's files are incomplete: cannot read " + path);
    }
    return std::move(*bytes);
}

} // namespace Pipstone
