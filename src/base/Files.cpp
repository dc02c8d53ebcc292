/*
 * Wraps the POSIX file calls so that failures become `std::system_error` with the path in the
 * message. `OpenFile` holds a descriptor for one scope, and reading, replacing and appending are
 * built on it. A replacement is written beside the target, flushed and then renamed over it.
 * `ReadWholeFile` turns the exception into an empty result, while the functions that write let it
 * through.
 */
#include "base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace Pipstone {
namespace {

// Reads `errno`, so it must come straight after the call that it judges.
void Check(bool succeeded, const std::string& path)
{
    if (!succeeded) {
        throw std::system_error(errno, std::generic_category(), path);
    }
}

class OpenFile {
public:
    // `open` uses `m_Path`, which must therefore stay declared before the descriptor. When this
    // throws, the destructor does not run, so no invalid descriptor is closed.
    OpenFile(std::string path, int flags)
        : m_Path(std::move(path)), m_Descriptor(open(m_Path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR))
    {
        Check(m_Descriptor >= 0, m_Path);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { close(m_Descriptor); }

    std::string ReadAll() const
    {
        std::string bytes;
        std::array<char, 16384> buffer{};
        // 0 is the end of the file. An interrupted read gives -1, adds nothing and is tried again.
        while (const ssize_t count = read(m_Descriptor, buffer.data(), buffer.size())) {
            Check(count > 0 || errno == EINTR, m_Path);
            bytes.append(buffer.data(), std::max<ssize_t>(count, 0));
        }
        return bytes;
    }

    void Write(std::string_view bytes) const
    {
        while (!bytes.empty()) {
            // A write may take only part of the bytes, so the rest goes round again.
            const ssize_t count = write(m_Descriptor, bytes.data(), bytes.size());
            Check(count >= 0 || errno == EINTR, m_Path);
            bytes.remove_prefix(std::max<ssize_t>(count, 0));
        }
    }

    void Flush() const { Check(fsync(m_Descriptor) == 0, m_Path); }
    std::size_t Offset() const { return lseek(m_Descriptor, 0, SEEK_CUR); }

private:
    std::string m_Path;
    int m_Descriptor;
};

std::string FolderOf(const std::string& path)
{
    return std::filesystem::path(path).parent_path();
}

} // namespace

bool FileExists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    try {
        return OpenFile(path, O_RDONLY).ReadAll();
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

void WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    CreateFolders(FolderOf(path));
    const std::string temporary = path + ".tmp";
    try {
        const OpenFile file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
        file.Write(bytes);
        // Must come before the rename, or a power cut could leave the final name on content that
        // never reached the disk.
        file.Flush();
        RenameFile(temporary, path);
    } catch (const std::system_error&) {
        unlink(temporary.c_str());
        throw;
    }
}

std::size_t AppendToFile(const std::string& path, std::string_view bytes)
{
    CreateFolders(FolderOf(path));
    const OpenFile file(path, O_WRONLY | O_CREAT | O_APPEND);
    file.Write(bytes);
    return file.Offset();
}

void RenameFile(const std::string& from, const std::string& to)
{
    Check(rename(from.c_str(), to.c_str()) == 0, to);
}

void RemoveFile(const std::string& path)
{
    Check(unlink(path.c_str()) == 0 || errno == ENOENT, path);
}

void CreateFolders(const std::string& path)
{
    if (path.empty() || FileExists(path)) {
        return;
    }
    // For "a/b/c" this makes "a" and then "a/b". The comparison stops at the root, which is its
    // own parent.
    if (const std::string parent = FolderOf(path); parent != path) {
        CreateFolders(parent);
    }
    // Another process may have made the folder since the check above.
    Check(mkdir(path.c_str(), S_IRWXU) == 0 || errno == EEXIST, path);
}

} // namespace Pipstone
