/*
 * Loads an optional JSON file from the data folder; the caller's default stands in for an absent
 * file and also sets the type its content must have.
 */
#include "server/OperatorFiles.h"

#include "base/Files.h"
#include "base/Folders.h"
#include "base/JsonValue.h"

#include <fmt/core.h>

namespace Pipstone {

Json ReadOperatorFile(std::string_view name, const Json& whenAbsent)
{
    const std::string path = DataPath(name);
    if (!FileExists(path)) {
        return whenAbsent;
    }
    const std::optional<Json> content = ParseJson(ReadWholeFile(path).value_or(""));
    if (!content || content->type() != whenAbsent.type()) {
        throw std::runtime_error(fmt::format("{} must hold one JSON {}.", path, whenAbsent.type_name()));
    }
    return *content;
}

} // namespace Pipstone
