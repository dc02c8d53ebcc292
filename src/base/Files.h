#pragma once

#include <optional>
#include <string>
#include <string_view>

// Paths are plain texts joined with "/". What these functions create is for the user's eyes only: folders 0700, files
// 0600. Those that change the disk throw `std::system_error`.

namespace Pipstone {

bool FileExists(const std::string& path);

/// Nothing when the file is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

/// Replaces the file so that a failure or a kill at any moment leaves the old or the new content. Creates its folder.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

/// Adds to the end of the file and returns its new size. Creates the file and its folder.
std::size_t AppendToFile(const std::string& path, std::string_view bytes);

void RenameFile(const std::string& from, const std::string& to);
/// A missing file is fine.
void RemoveFile(const std::string& path);
/// Creates the folder and those above it, where missing.
void CreateFolders(const std::string& path);

} // namespace Pipstone
