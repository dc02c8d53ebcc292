#pragma once

#include "Svg.h"

#include <vector>

namespace Pipstone::Art {

/// A finished picture and its path below the output folder, without the extension.
struct Picture {
    std::string Name;
    Svg Drawing;
};

std::vector<Picture> DrawBones();
std::vector<Picture> DrawBackgrounds();
std::vector<Picture> DrawPortraits();

} // namespace Pipstone::Art
