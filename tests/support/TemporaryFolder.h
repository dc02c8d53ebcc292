#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Pipstone {

/// An empty folder that is removed, with all it holds, when the object ends.
class TemporaryFolder {
public:
    TemporaryFolder() : m_Path(std::filesystem::temp_directory_path() / "pipstone-XXXXXX")
    {
        if (!mkdtemp(m_Path.data())) {
            throw std::runtime_error("Cannot create " + m_Path);
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }

    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

} // namespace Pipstone
