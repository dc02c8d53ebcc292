#pragma once

#include "base/Json.h"

namespace Pipstone {

/// A look of the whole interface: one of the kit's palettes, and the templates of screens and panels by the names of
/// their identifiers. What a theme does not list comes from the default one.
struct UITheme {
    std::string Name;
    std::string Palette;
    OrderedMap<std::string, std::string> PrefabScreens;
    OrderedMap<std::string, std::string> PrefabPanels;

    void Describe(JsonArchive& json)
    {
        json.Field("Name", Name);
        json.Field("Palette", Palette);
        json.Field("_PrefabScreens", PrefabScreens);
        json.Field("_PrefabPanels", PrefabPanels);
    }
};

} // namespace Pipstone
