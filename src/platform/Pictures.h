#pragma once

#include <optional>
#include <string>

namespace Pipstone {

/// A PNG or JPEG file as a PNG file. Nothing for anything else, or for a picture with a side longer than `maxSide`.
std::optional<std::string> ConvertToPng(const std::string& bytes, int maxSide);

} // namespace Pipstone
