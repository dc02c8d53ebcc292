/*
 * Appends first and checks the size afterwards, so the line that takes a journal over the limit
 * still moves to the ".old" file together with the lines before it.
 */
#include "platform/JsonLinesFile.h"

#include "base/Files.h"
#include "base/Folders.h"
#include "base/Log.h"

#include <system_error>

namespace Pipstone {

void AppendJsonLine(std::string_view fileName, std::string_view json)
{
    constexpr std::size_t MaxBytes = 512 * 1024;
    const std::string path = DataPath(fileName);
    try {
        if (AppendToFile(path, std::string(json) + '\n') > MaxBytes) {
            RenameFile(path, path + ".old");
        }
    } catch (const std::system_error& error) {
        Log::Warning("[JsonLinesFile] Could not write {}", error.what());
    }
}

} // namespace Pipstone
